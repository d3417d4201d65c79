#include "editor/view/panel_drawing.h"

#include "editor/draw/outline.h"
#include "editor/draw/shapes.h"
#include "editor/model/sl_export.h"
#include "editor/view/drawing_painter.h"
#include "platform/gui/ui_handles.h"

#include <cmath>
#include <optional>

namespace pentrix {
namespace {

devicelib::PanelDrawing::Box panel_box(const draw::Rect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Where the relay writes a text the export writes: the top-left corner of its one line.
std::optional<draw::Point> relay_text_place(const draw::Shape& shape) {
  if (shape.kind() != draw::ShapeKind::text)
    return std::nullopt;
  const std::optional<sl_text> record = sl_text_record(static_cast<const draw::TextShape&>(shape));
  return record ? std::optional(relay_text_origin(*record)) : std::nullopt;
}

// A shape as the relay's panel shows it from the exported records: a text the export writes as
// the relay writes its record (on one horizontal line from the record's place), the others as
// the editor paints them (their records hold what the painter draws).
void paint_as_panel(QPainter& painter, const draw::Shape& shape) {
  if (shape.kind() == draw::ShapeKind::composite) {
    for (const draw::Shape* child : shape.children())
      paint_as_panel(painter, *child);
    return;
  }
  if (const std::optional<draw::Point> at = relay_text_place(shape))
    paint_text_upright(painter, shape, QPointF(at->x, at->y));
  else
    paint_shape(painter, shape, false);
}

// The rectangle paint_as_panel covers with a shape.
draw::Rect panel_bounds(const draw::Shape& shape) {
  if (shape.kind() == draw::ShapeKind::composite && !shape.children().empty()) {
    draw::Rect r = panel_bounds(*shape.children().front());
    for (const draw::Shape* child : shape.children())
      r = r.united(panel_bounds(*child));
    return r;
  }
  const std::optional<draw::Point> at = relay_text_place(shape);
  if (!at)
    return draw::shown_bounds(shape);
  const draw::TextExtent line = draw::measure_text(shape.props().font, shape.props().caption);
  return {at->x, at->y, at->x + draw::round_to_int(std::ceil(line.width)), at->y + draw::round_to_int(std::ceil(line.height))};
}

} // namespace

devicelib::PanelDrawing::Box ModelPanelDrawing::page() const { return panel_box(m_model.settings().page); }

std::vector<devicelib::PanelDrawing::Shape> ModelPanelDrawing::shapes() const {
  std::vector<Shape> shapes;
  shapes.reserve(m_model.shapes().size());
  for (const auto& shape : m_model.shapes())
    shapes.push_back({panel_box(panel_bounds(*shape)), shape->props().name, shape->props().caption});
  return shapes;
}

void ModelPanelDrawing::paint_shapes(zov::PainterHandle painter) const {
  QPainter& on = zov::gui::painter_of(painter);
  for (const auto& shape : m_model.shapes())
    paint_as_panel(on, *shape);
}

} // namespace pentrix
