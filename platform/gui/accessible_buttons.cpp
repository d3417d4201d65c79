#include "platform/gui/accessible_buttons.h"

#include "platform/gui/accessible_parts.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include <mutex>

namespace zov::gui {

namespace {

QString without_mnemonic(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == QLatin1Char('&'))
      text.remove(i, 1); // "&&" keeps one '&'
  return text;
}

// What the button shows a person: a tool button that shows only its picture shows its tool
// tip; others their text, without the mnemonic and without the key a menu item's text names
// after a tab ("&New\tCtrl+N" shows "New").
QString shown_text(const QAbstractButton& button) {
  const auto* tool = qobject_cast<const QToolButton*>(&button);
  if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull() &&
      !tool->toolTip().trimmed().isEmpty())
    return tool->toolTip().trimmed();
  return without_mnemonic(button.text().section(QLatin1Char('\t'), 0, 0)).trimmed();
}

bool opens_menu(const QAbstractButton& button) {
  if (const auto* push = qobject_cast<const QPushButton*>(&button))
    return push->menu() != nullptr;
  if (const auto* tool = qobject_cast<const QToolButton*>(&button))
    return tool->menu() || (tool->defaultAction() && tool->defaultAction()->menu()) ||
           tool->popupMode() == QToolButton::MenuButtonPopup;
  return false;
}

// Whether a modal window other than the widget's own, or one it owns, blocks the widget's
// window, so that no click of a person reaches it.
bool blocked_by_modal(const QWidget& widget) {
  const QWindow* modal = QGuiApplication::modalWindow();
  const QWindow* own = widget.window()->windowHandle();
  if (!modal || !own || modal == own || modal->isAncestorOf(own, QWindow::IncludeTransients))
    return false;
  return modal->modality() == Qt::ApplicationModal || own->isAncestorOf(modal, QWindow::IncludeTransients);
}

class ButtonInterface : public QAccessibleWidget {
public:
  explicit ButtonInterface(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QAccessible::Role role() const override {
    const QAbstractButton* b = button();
    if (!b->isCheckable())
      return QAccessible::Button;
    return b->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    const QAbstractButton* b = button();
    state.checkable = b->isCheckable();
    state.checked = b->isCheckable() && b->isChecked();
    state.pressed = b->isDown();
    if (const auto* push = qobject_cast<const QPushButton*>(b))
      state.defaultButton = push->isDefault();
    return state;
  }

  QString text(QAccessible::Text t) const override {
    QString text;
    if (t == QAccessible::Name) {
      text = widget()->accessibleName();
      if (text.isEmpty())
        text = shown_text(*button());
    } else if (t == QAccessible::Accelerator) {
      text = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    }
    return text.isEmpty() ? QAccessibleWidget::text(t) : text;
  }

  QStringList actionNames() const override {
    if (!clickable())
      return {};
    return QStringList(button()->isCheckable() ? toggleAction() : pressAction()) + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    if (!clickable())
      return;
    if (name == toggleAction())
      button()->click(); // as a click: the button's command or handler hears of it
    else if (name == pressAction())
      button()->animateClick();
    else
      QAccessibleWidget::doAction(name);
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction() && name != toggleAction())
      return QAccessibleWidget::keyBindingsForAction(name);
    const QKeySequence key = button()->shortcut().isEmpty() ? QKeySequence::mnemonic(button()->text()) : button()->shortcut();
    return key.isEmpty() ? QStringList() : QStringList(key.toString(QKeySequence::NativeText));
  }

private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }
  // What a person could click: enabled, not hidden when its window shows (a dock widget's
  // title buttons stay hidden behind a title of the program's own), in a window no modal box
  // blocks.
  bool clickable() const {
    return widget()->isEnabled() && widget()->isVisibleTo(widget()->window()) && !blocked_by_modal(*widget());
  }
};

QAccessibleInterface* buttons_factory(const QString&, QObject* object) {
  auto* button = qobject_cast<QAbstractButton*>(object);
  if (!button || opens_menu(*button) || dynamic_cast<const AccessibleParts*>(object))
    return nullptr;
  return new ButtonInterface(button);
}

} // namespace

void install_accessible_buttons() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&buttons_factory); });
}

} // namespace zov::gui
