#include "platform/gui/field_tip.h"

#include <QAccessible>
#include <QEvent>
#include <QPlainTextEdit>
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
  setWordWrap(true);
  field.installEventFilter(this);
}

// Each line of the text on one line where it fits the wider of the field and a narrow tip,
// wrapped there else.
void FieldTip::show_text(const QString& shown) {
  setText(shown);
  setAccessibleName(shown);
  const int frame = 2 * (margin() + frameWidth()) + 2;
  const int room = std::max(m_field.width(), 400) - frame;
  const QRect lines = fontMetrics().boundingRect(QRect(0, 0, room, 1 << 16), Qt::TextWordWrap, shown);
  setFixedWidth(lines.width() + frame);
  setFixedHeight(heightForWidth(width()));
  place();
  show();
  raise();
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

// Below the field's left edge (below the caret's line in a field of several lines), or above
// it where the screen ends below; within the screen's width.
QPoint FieldTip::below_field() const {
  if (const auto* lines = qobject_cast<const QPlainTextEdit*>(&m_field)) {
    const QRect caret = lines->cursorRect();
    return lines->viewport()->mapToGlobal(QPoint(0, std::min(caret.bottom() + 4, lines->viewport()->height())));
  }
  return m_field.mapToGlobal(QPoint(0, m_field.height() + 2));
}

void FieldTip::place() {
  QPoint at = below_field();
  if (const QScreen* screen = m_field.screen()) {
    const QRect room = screen->availableGeometry();
    if (at.y() + height() > room.bottom())
      at.setY(m_field.mapToGlobal(QPoint(0, 0)).y() - height() - 2);
    at.setX(std::max(room.left(), std::min(at.x(), room.right() - width())));
  }
  move(at);
}
