#pragma once
// Paints a drawing with QPainter in page units: the page, its margins and grid, and the
// shapes in drawing order. The view and the printout share it.

#include "editor/draw/draw_model.h"

#include <cstdint>

class QPainter;
class QColor;

namespace pentrix {

struct PageLook {
  bool grid = true;
  bool margins = true;
  bool ports = false;
};

QColor colour_of(std::uint32_t colorref);
void paint_shape(QPainter& painter, const draw::Shape& shape, bool ports);
// The page (white, with margins and grid as look asks) and every shape.
void paint_drawing(QPainter& painter, const draw::DrawModel& model, const PageLook& look);

} // namespace pentrix
