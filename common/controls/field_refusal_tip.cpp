#include "common/controls/field_refusal_tip.h"

#include "platform/gui/field_tip.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

namespace zov::controls {
namespace {

const char* const TipName = "field_refusal_tip";

// The field tip of a refused character: it goes at what ends a refusal as well, a key or a
// click in the field and the field losing the focus.
class RefusalTip final : public FieldTip {
public:
  explicit RefusalTip(QWidget& field) : FieldTip(field) {
    setObjectName(TipName);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&field))
      area->viewport()->installEventFilter(this); // the clicks of a multi-line field
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
      take_away();
      break;
    default:
      break;
    }
    return FieldTip::eventFilter(watched, event);
  }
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
    tip->take_away();
}

QWidget* shown_refusal_tip(const QWidget& field) {
  RefusalTip* tip = tip_of(field);
  return tip && tip->isVisible() ? tip : nullptr;
}

} // namespace zov::controls
