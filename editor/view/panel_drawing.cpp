#include "editor/view/panel_drawing.h"

#include "editor/draw/shapes.h"
#include "editor/view/drawing_painter.h"
#include "platform/gui/ui_handles.h"

namespace pentrix {
namespace {

devicelib::PanelDrawing::Box panel_box(const draw::Rect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

} // namespace

devicelib::PanelDrawing::Box ModelPanelDrawing::page() const { return panel_box(m_model.settings().page); }

std::vector<devicelib::PanelDrawing::Shape> ModelPanelDrawing::shapes() const {
  std::vector<Shape> shapes;
  shapes.reserve(m_model.shapes().size());
  for (const auto& shape : m_model.shapes())
    shapes.push_back({panel_box(draw::turned_bounds(*shape)), shape->props().name, shape->props().caption});
  return shapes;
}

void ModelPanelDrawing::paint_shapes(zov::PainterHandle painter) const {
  for (const auto& shape : m_model.shapes())
    paint_shape(zov::gui::painter_of(painter), *shape, false);
}

} // namespace pentrix
