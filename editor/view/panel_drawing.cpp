#include "editor/view/panel_drawing.h"

#include "editor/draw/outline.h"
#include "editor/draw/shapes.h"
#include "editor/model/sl_export.h"
#include "editor/view/drawing_painter.h"
#include "platform/gui/ui_handles.h"

namespace pentrix {
namespace {

devicelib::PanelDrawing::Box panel_box(const draw::Rect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// A shape as the relay's panel shows it from the exported records: a text the export writes as
// the relay writes its record (on one horizontal line from the record's place), the others as
// the editor paints them (their records hold what the painter draws).
void paint_as_panel(QPainter& painter, const draw::Shape& shape) {
  if (shape.kind() == draw::ShapeKind::composite) {
    for (const draw::Shape* child : shape.children())
      paint_as_panel(painter, *child);
    return;
  }
  if (shape.kind() == draw::ShapeKind::text)
    if (const std::optional<sl_text> record = sl_text_record(static_cast<const draw::TextShape&>(shape))) {
      const draw::Point at = relay_text_origin(*record);
      paint_text_upright(painter, shape, QPointF(at.x, at.y));
      return;
    }
  paint_shape(painter, shape, false);
}

} // namespace

devicelib::PanelDrawing::Box ModelPanelDrawing::page() const { return panel_box(m_model.settings().page); }

std::vector<devicelib::PanelDrawing::Shape> ModelPanelDrawing::shapes() const {
  std::vector<Shape> shapes;
  shapes.reserve(m_model.shapes().size());
  for (const auto& shape : m_model.shapes())
    shapes.push_back({panel_box(draw::shown_bounds(*shape)), shape->props().name, shape->props().caption});
  return shapes;
}

void ModelPanelDrawing::paint_shapes(zov::PainterHandle painter) const {
  QPainter& on = zov::gui::painter_of(painter);
  for (const auto& shape : m_model.shapes())
    paint_as_panel(on, *shape);
}

} // namespace pentrix
