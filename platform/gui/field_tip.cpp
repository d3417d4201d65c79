#include "platform/gui/field_tip.h"

#include <QAccessible>
#include <QEvent>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

FieldTip::FieldTip(QWidget& field) : QLabel(&field, Qt::ToolTip | Qt::FramelessWindowHint), m_field(field) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
  setForegroundRole(QPalette::ToolTipText);
  setBackgroundRole(QPalette::ToolTipBase);
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setMargin(3);
  field.installEventFilter(this);
}

void FieldTip::show_text(const QString& shown) {
  setText(shown);
  setAccessibleName(shown);
  adjustSize();
  place();
  show();
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void FieldTip::take_away() { hide(); }

const FieldTip* FieldTip::shown_at(const QWidget& field) {
  for (const FieldTip* tip : field.findChildren<const FieldTip*>(Qt::FindDirectChildrenOnly))
    if (tip->isVisible())
      return tip;
  return nullptr;
}

bool FieldTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_field && event->type() == QEvent::Hide)
    take_away();
  return QLabel::eventFilter(watched, event);
}

// Below the field's left edge, or above it where the screen ends below the field; within the
// screen's width.
void FieldTip::place() {
  QPoint at = m_field.mapToGlobal(QPoint(0, m_field.height() + 2));
  if (const QScreen* screen = m_field.screen()) {
    const QRect room = screen->availableGeometry();
    if (at.y() + height() > room.bottom())
      at.setY(m_field.mapToGlobal(QPoint(0, 0)).y() - height() - 2);
    at.setX(std::max(room.left(), std::min(at.x(), room.right() - width())));
  }
  move(at);
}
