#include "devicelib/panel/xdv_view.h"

#include "editor/view/drawing_painter.h"
#include "platform/gui/qt_convert.h"

#include <QPainter>

namespace devicelib {

XDVView::XDVView(const draw::DrawModel& model, QWidget* parent)
    : QWidget(parent), zov::gui::AccessibleParts(QAccessible::Canvas), m_model(model) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void XDVView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_look.surround);
  const draw::Rect page = m_model.settings().page;
  painter.fillRect(QRect(page.left, page.top, page.width(), page.height()), m_look.page_fill);
  for (const auto& shape : m_model.shapes())
    pentrix::paint_shape(painter, *shape, false);
}

std::vector<zov::gui::AccessiblePart> XDVView::accessible_parts() const {
  std::vector<zov::gui::AccessiblePart> parts;
  parts.reserve(m_model.shapes().size());
  for (const auto& shape : m_model.shapes()) {
    const draw::Rect r = shape->rect();
    parts.push_back({QRect(r.left, r.top, r.width(), r.height()), QAccessible::Graphic, zov::gui::from_cp1252(shape->props().name),
                     zov::gui::from_cp1252(shape->props().caption), {}, nullptr});
  }
  return parts;
}

} // namespace devicelib
