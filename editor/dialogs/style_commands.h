#pragma once
// What the view does with the style dialogs: it runs one for the selected shapes with the
// first shape's values and applies a change to the drawing as one undoable step, which marks
// the drawing modified. Each answers whether the drawing changed.

#include "editor/draw/draw_model.h"
#include "editor/model/c_ext_data_model.h"

#include <vector>

class QWidget;

namespace pentrix {

// A circle or rectangle: fill colour, pattern colour and brush type (1041, 1045, 1043).
bool run_fill_dialog(draw::DrawModel& model, draw::ShapeId shape, QWidget* parent = nullptr);

// A line: its width (1010).
bool run_line_width_dialog(draw::DrawModel& model, draw::ShapeId line, QWidget* parent = nullptr);

// The selected ports: type, width and height (1062, 1061, 1060) on all of them when OK ends
// the dialog with a change. defaults: the program's new-port defaults, which the dialog may set.
bool run_port_dialog(draw::DrawModel& model, const std::vector<draw::ShapeId>& ports, PortDefaults& defaults,
                     QWidget* parent = nullptr);

} // namespace pentrix
