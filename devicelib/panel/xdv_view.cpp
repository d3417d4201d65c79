/*
 * Paints the drawing in layers, surround first, then page, then shapes, and lists the same shapes
 * for assistive tools. Painting and listing ask the borrowed drawing anew on each call and keep no
 * copy.
 */
#include "devicelib/panel/xdv_view.h"

#include "platform/gui/qt_convert.h"
#include "platform/gui/ui_handles.h"

#include <QPainter>

namespace devicelib {
namespace {

// Right and bottom lie just outside the box: 10 to 60 is 50 wide.
QRect box_rect(const PanelDrawing::Box& box) { return QRect(box.left, box.top, box.right - box.left, box.bottom - box.top); }

} // namespace

XDVView::XDVView(const PanelDrawing& drawing, QWidget* parent)
    : QWidget(parent), zov::gui::AccessibleParts(QAccessible::Canvas), m_drawing(drawing) {
  setFocusPolicy(Qt::NoFocus);
  // Qt then does not erase the background, so paintEvent must cover the whole widget, which its
  // first fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void XDVView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_look.surround);
  painter.fillRect(box_rect(m_drawing.page()), m_look.page_fill);
  m_drawing.paint_shapes(zov::gui::handle(painter));
}

std::vector<zov::gui::AccessiblePart> XDVView::accessible_parts() const {
  const std::vector<PanelDrawing::Shape> shapes = m_drawing.shapes();
  std::vector<zov::gui::AccessiblePart> parts;
  parts.reserve(shapes.size());
  for (const PanelDrawing::Shape& shape : shapes)
    parts.push_back({box_rect(shape.box), QAccessible::Graphic, zov::gui::from_cp1252(shape.name), zov::gui::from_cp1252(shape.caption), {}, nullptr});
  return parts;
}

} // namespace devicelib
