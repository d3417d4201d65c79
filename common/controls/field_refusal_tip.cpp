#include "common/controls/field_refusal_tip.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>

namespace zov::controls {
namespace {

const char* const TipName = "field_refusal_tip";

// The tip of a field: a window of its own (a tool tip's), a child of the field so that it
// goes with it. It hides itself at what ends a refusal: a key or a click in the field, the
// field losing the focus or being hidden.
class RefusalTip final : public QLabel {
public:
  explicit RefusalTip(QWidget& field) : QLabel(&field, Qt::ToolTip), m_field(field) {
    setObjectName(TipName);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setWordWrap(true);
    field.installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&field))
      area->viewport()->installEventFilter(this); // the clicks of a multi-line field
  }

  void show_text(const QString& text) {
    setText(text);
    setAccessibleName(text);
    // One line where it fits the wider of the field and a narrow tip, wrapped below it else.
    const int frame = 2 * (margin() + frameWidth()) + 2;
    setFixedWidth(std::min(fontMetrics().horizontalAdvance(text) + frame, std::max(m_field.width(), 400)));
    setFixedHeight(heightForWidth(width()));
    move(place());
    show();
    raise();
  }

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
    case QEvent::Hide:
      hide();
      break;
    default:
      break;
    }
    return false;
  }

private:
  // Below a line field; below the caret's line in a field of several lines.
  QPoint place() const {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(&m_field)) {
      const QRect caret = lines->cursorRect();
      return lines->viewport()->mapToGlobal(QPoint(0, std::min(caret.bottom() + 4, lines->viewport()->height())));
    }
    return m_field.mapToGlobal(QPoint(0, m_field.height()));
  }

  QWidget& m_field;
};

RefusalTip* tip_of(const QWidget& field) { return field.findChild<RefusalTip*>(TipName, Qt::FindDirectChildrenOnly); }

} // namespace

void show_refusal_tip(QWidget& field, const QString& text) {
  RefusalTip* tip = tip_of(field);
  if (!tip)
    tip = new RefusalTip(field);
  tip->show_text(text);
}

void hide_refusal_tip(QWidget& field) {
  if (RefusalTip* tip = tip_of(field))
    tip->hide();
}

QWidget* shown_refusal_tip(const QWidget& field) {
  RefusalTip* tip = tip_of(field);
  return tip && tip->isVisible() ? tip : nullptr;
}

} // namespace zov::controls
