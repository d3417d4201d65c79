// Buttons through the accessibility interface: "Toggle" on a check box, a radio button or a
// checkable tool bar button does what a click does, so the handler or command behind it runs.

#include "platform/gui/tests/gui_test_app.h"

#include <QAccessible>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// Qt keeps the interface and frees it with the widget, so the tests do not delete it.
QAccessibleInterface* interface_of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

// A window with one of each kind of checkable button; clicks counts what each one's handler hears.
class Buttons : public ::testing::Test {
protected:
  // Puts the buttons into a shown window and connects the handlers. The action is counted under
  // "mode", the other buttons under their text; relative has no handler, as it serves only as the
  // checked partner of absolute.
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QToolBar;
    mode->setCheckable(true);
    bar->addAction(mode);
    QObject::connect(mode, &QAction::triggered, [this] { ++heard["mode"]; });
    // The tool bar makes this button itself when the action is added, so it can be fetched only
    // from here on.
    tool = qobject_cast<QToolButton*>(bar->widgetForAction(mode));
    auto* group = new QButtonGroup(&window);
    group->addButton(relative);
    group->addButton(absolute);
    // Checked first, so that toggling absolute later has something to uncheck.
    relative->setChecked(true);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(check), static_cast<QAbstractButton*>(absolute),
                               static_cast<QAbstractButton*>(toggle_push)})
      QObject::connect(b, &QAbstractButton::clicked, [this, b] { ++heard[b->text()]; });
    toggle_push->setCheckable(true);
    layout->addWidget(bar);
    for (QWidget* w : {static_cast<QWidget*>(check), static_cast<QWidget*>(relative), static_cast<QWidget*>(absolute),
                       static_cast<QWidget*>(toggle_push)})
      layout->addWidget(w);
    window.show();
  }

  zov::gui::Application& app = zov::gui::testing::test_app(); // before the widgets
  // Members are initialised in the order they are declared, so window must stand before mode,
  // which takes it as parent. The buttons made without a parent become its children when SetUp
  // adds them to the layout, and are freed with it.
  QWidget window;
  QAction* mode = new QAction(QStringLiteral("&Parametriermodus"), &window);
  QToolButton* tool = nullptr;
  QCheckBox* check = new QCheckBox(QStringLiteral("Alle Zeilen"));
  QRadioButton* relative = new QRadioButton(QStringLiteral("Relativ"));
  QRadioButton* absolute = new QRadioButton(QStringLiteral("Absolut"));
  QPushButton* toggle_push = new QPushButton(QStringLiteral("Halten"));
  // Reading a key that no handler has counted yet gives 0, which is what the tests for blocked
  // buttons rely on.
  std::map<QString, int> heard;
};

TEST_F(Buttons, ToggleDoesWhatAClickDoes) {
  ASSERT_NE(tool, nullptr);
  // The tool button and the push button are expected as check boxes because they are checkable,
  // and the tool button's name comes without the "&" of its action's text.
  const struct {
    QAbstractButton* button;
    QString handler;
    QAccessible::Role role;
    QString name;
  } cases[] = {
      {tool, "mode", QAccessible::CheckBox, "Parametriermodus"},
      {check, "Alle Zeilen", QAccessible::CheckBox, "Alle Zeilen"},
      {absolute, "Absolut", QAccessible::RadioButton, "Absolut"},
      {toggle_push, "Halten", QAccessible::CheckBox, "Halten"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler.toStdString());
    QAccessibleInterface* button = interface_of(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), c.role);
    EXPECT_EQ(button->text(QAccessible::Name), c.name);
    QAccessibleActionInterface* actions = button->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    EXPECT_FALSE(button->state().checked);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    // Exactly 1: a mere setChecked would change the state but emit neither clicked nor triggered,
    // leaving 0, and a toggle reported twice would give 2.
    EXPECT_EQ(heard[c.handler], 1) << "the handler hears of it";
    EXPECT_TRUE(c.button->isChecked());
    EXPECT_TRUE(button->state().checked);
  }
  EXPECT_TRUE(mode->isChecked()) << "the tool button's action follows";
  EXPECT_FALSE(relative->isChecked()) << "the group stays exclusive";
}

// Each round makes the check box unclickable in one way, tries the toggle, then restores it.
TEST_F(Buttons, ADisabledOrHiddenButtonOffersAndDoesNothing) {
  const std::function<void(QAbstractButton&)> make_unclickable[] = {
      [](QAbstractButton& b) { b.setEnabled(false); },
      [](QAbstractButton& b) { b.hide(); },
  };
  for (const auto& unclickable : make_unclickable) {
    unclickable(*check);
    QAccessibleInterface* button = interface_of(check);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().isEmpty());
    // Asked for although the action is not offered: the empty list of names alone would not show
    // that a direct call is ignored.
    button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(heard["Alle Zeilen"], 0);
    // Both properties are restored whichever was changed, so that the second round tests hiding
    // alone and not a button still disabled from the first.
    check->setEnabled(true);
    check->show();
  }
}

// A modal box blocks the window below it: the window's buttons do nothing when pressed through
// the interface, as they do nothing when clicked, while the box's own buttons work.
TEST_F(Buttons, OnlyTheModalBoxsOwnButtonsArePressedWhileItIsOpen) {
  QDialog box;
  box.setWindowModality(Qt::ApplicationModal);
  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  // Without this the push button would be a toggle; as a plain button it covers the press, while
  // the check box covers the toggle.
  toggle_push->setCheckable(false);
  // show() returns at once, where exec() would hold the test inside the box.
  box.show();
  zov::gui::testing::process_pending();
  for (QAbstractButton* blocked : {static_cast<QAbstractButton*>(toggle_push), static_cast<QAbstractButton*>(check)}) {
    SCOPED_TRACE(blocked->text().toStdString());
    QAccessibleActionInterface* actions = interface_of(blocked)->actionInterface();
    EXPECT_TRUE(actions->actionNames().isEmpty());
    // Both actions are tried on both buttons, whichever of the two suits the kind of button.
    for (const QString& action : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()})
      actions->doAction(action);
  }
  interface_of(ok)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Looks at the pressed state and not at a count, because a click would follow the press only
  // later.
  EXPECT_FALSE(toggle_push->isDown());
  EXPECT_EQ(heard["Alle Zeilen"], 0);
  EXPECT_FALSE(check->isChecked());
  EXPECT_TRUE(ok->isDown()) << "the box's own button is pressed (its click follows the press)";
}

} // namespace

// A button's name is what it shows: a tool bar button showing only its picture is named by
// its tool tip, not by its command's menu text with the key; text is named without the
// mnemonic and the key after the tab.
TEST(ButtonNames, ANameIsWhatTheButtonShows) {
  zov::gui::testing::test_app();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new QToolBar;
  layout->addWidget(bar);
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  struct Case {
    const char* text;
    const char* tool_tip;
    bool picture;
    Qt::ToolButtonStyle style;
    const char* name;
  };
  // "Lineal zeigen" differs from the menu text, so that case proves the tool tip is used. With the
  // text beside the icon, "&Speichern\tStrg+S" gives "Speichern". The last case has neither
  // picture nor tool tip, so even an icon-only button is named by its text.
  const Case cases[] = {
      {"&Neu\tStrg+N", "Neu", true, Qt::ToolButtonIconOnly, "Neu"},
      {"&Lineal", "Lineal zeigen", true, Qt::ToolButtonIconOnly, "Lineal zeigen"},
      {"&Speichern\tStrg+S", "Speichern", true, Qt::ToolButtonTextBesideIcon, "Speichern"},
      {"&Drucken\tStrg+P", "", false, Qt::ToolButtonIconOnly, "Drucken"},
  };
  for (const Case& c : cases) {
    auto* action = new QAction(QString::fromUtf8(c.text), &window);
    if (c.picture)
      action->setIcon(QIcon(picture));
    action->setToolTip(QString::fromUtf8(c.tool_tip));
    bar->addAction(action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    // Set before the name is read, since the expected name depends on the style.
    button->setToolButtonStyle(c.style);
    EXPECT_EQ(interface_of(button)->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.text;
  }
  // The mnemonic mark sits inside the word here, and the dots belong to the name: only the "&" and
  // what follows the tab go.
  auto* push = new QPushButton(QStringLiteral("Ö&ffnen...\tStrg+O"));
  layout->addWidget(push);
  EXPECT_EQ(interface_of(push)->text(QAccessible::Name), QStringLiteral("Öffnen..."));
}
