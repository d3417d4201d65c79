#include "platform/gui/field_selection.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace zov::gui {

namespace {

// The line edit that holds the text of widget: the field itself, or an editable combo box's.
QLineEdit* text_field_of(QObject& widget) {
  if (auto* line = qobject_cast<QLineEdit*>(&widget))
    return line;
  if (auto* combo = qobject_cast<QComboBox*>(&widget))
    return combo->lineEdit();
  return nullptr;
}

bool by_tab(Qt::FocusReason reason) { return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason; }

// A focus the person gave by pointing (a click, a popup closed): the caret stays where it went.
bool by_pointing(Qt::FocusReason reason) { return reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason; }

class FieldSelection final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!receiver->isWidgetType())
      return false;
    auto& widget = static_cast<QWidget&>(*receiver);
    if (event->type() == QEvent::Show && widget.isWindow() && qobject_cast<QDialog*>(&widget))
      note_opening(widget);
    else if (event->type() == QEvent::FocusIn)
      take_focus(widget, static_cast<QFocusEvent&>(*event).reason());
    return false;
  }

private:
  void note_opening(QWidget& dialog) {
    std::erase_if(m_opening, [&dialog](const QPointer<QWidget>& opening) { return !opening || opening == &dialog; });
    m_opening.emplace_back(&dialog);
  }

  // Whether widget is the first control of its dialog to get the focus since the dialog opened;
  // the dialog itself, which gets the focus for a moment while it is shown, is none.
  bool first_focus_of_opening_dialog(QWidget& widget) {
    QWidget* dialog = widget.window();
    const auto opening =
        std::ranges::find(m_opening, dialog, [](const QPointer<QWidget>& shown) { return shown.data(); });
    if (opening == m_opening.end() || &widget == dialog)
      return false;
    m_opening.erase(opening);
    return true;
  }

  void take_focus(QWidget& widget, Qt::FocusReason reason) {
    const bool opening = first_focus_of_opening_dialog(widget);
    if (by_pointing(reason) || !(opening || (by_tab(reason) && qobject_cast<QDialog*>(widget.window()))))
      return;
    if (QLineEdit* field = text_field_of(widget))
      field->selectAll();
  }

  std::vector<QPointer<QWidget>> m_opening; // dialogs shown whose controls had no focus yet
};

} // namespace

void install_field_selection(QObject& application) { application.installEventFilter(new FieldSelection(&application)); }

} // namespace zov::gui
