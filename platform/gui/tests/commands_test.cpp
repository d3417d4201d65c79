// Commands by id: one visible action per command, handlers per context, the route from the
// focus chain, enabling pulled from the active handler, and menus with named groups.

#include "platform/gui/action_container.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/document.h"
#include "platform/gui/view.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace zov::gui;
using zov::gui::testing::process_pending;
using zov::gui::testing::show_active;
using zov::gui::testing::test_app;

namespace {

// Checks the command manager from registration to result: a handler is put on the application, a
// view, a document or a bare target, and running the command by id or through its action must
// reach the right one. The fixture's tests steer the route by moving the focus between two views,
// then read the route, the actions' state or what ran. The container tests need no window and
// compare the order and number of items in menus and tool bars. Handlers set on the application
// and contexts added by hand are removed by the test that adds them.
constexpr unsigned CmdConnect = 33004;
constexpr unsigned CmdPrint = 33015;
constexpr unsigned CmdMeasure = 33003;

// A window with two views side by side; the second shows a document.
struct TwoViews : ::testing::Test {
  void SetUp() override {
    // Widgets can only be built once the application object exists, so this comes first.
    test_app();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    // Made without a parent: adding them to the window's layout hands them to the window, which
    // deletes them, so these pointers are dead after TearDown.
    left = new View;
    right = new View;
    layout->addWidget(left);
    layout->addWidget(right);
    document.add_view(right);
    // A fatal failure here skips the test body, which could not rely on the focus without an
    // active window.
    ASSERT_TRUE(show_active(*window));
  }
  void TearDown() override {
    // The document is a member and ends with the fixture, so it must not delete itself when the
    // window takes its view down.
    document.set_auto_delete(false);
    window.reset();
  }
  // The order matters: focus events are handled first, then the update brings the actions in line
  // with the new focus, so callers can check them at once.
  void focus(QWidget* w) {
    w->setFocus();
    process_pending();
    commands().update_all();
  }
  CommandManager& commands() { return test_app().commands(); }

  Document document;
  std::unique_ptr<QWidget> window;
  View* left = nullptr;
  View* right = nullptr;
};

TEST_F(TwoViews, TheFocusedViewsHandlerRunsBeforeTheApplications) {
  std::string ran;
  test_app().on_command(CmdPrint, [&] { ran += "app;"; });
  left->on_command(CmdPrint, [&] { ran += "left;"; });

  focus(left);
  EXPECT_TRUE(commands().execute(CmdPrint));
  focus(right);
  EXPECT_TRUE(commands().execute(CmdPrint));
  // Only the first handler on the route runs: with the left view focused the application's stays
  // silent. Were both run, this would read "left;app;app;".
  EXPECT_EQ(ran, "left;app;");
  // The handler holds a reference to the local string, so it must not stay behind in the
  // application's context.
  commands().remove_handler(CmdPrint, GlobalContext);
}

TEST_F(TwoViews, TheDocumentOfTheFocusedViewIsInTheRouteAfterTheView) {
  int ran = 0;
  document.on_command(CmdConnect, [&] { ++ran; });
  focus(right);
  const std::vector<Context>& route = commands().route();
  // Stops the test before the indexing below. Further contexts may stand between the document and
  // the global one, so only both ends are compared.
  ASSERT_GE(route.size(), 3u);
  EXPECT_EQ(route[0], right->context());
  EXPECT_EQ(route[1], document.context());
  EXPECT_EQ(route.back(), GlobalContext);
  EXPECT_TRUE(commands().execute(CmdConnect));
  focus(left); // the document is not in the left view's route
  EXPECT_FALSE(commands().execute(CmdConnect));
  EXPECT_EQ(ran, 1);
}

TEST_F(TwoViews, EnablingFollowsStateAndADisabledCommandDoesNotRun) {
  int state = 0;
  bool measuring = false;
  int ran = 0;
  left->on_command(
      CmdMeasure, [&] { ++ran; measuring = !measuring; },
      [&](CommandUi& ui) {
        // The callback reads the locals anew at each update, so a change of state shows on the
        // action only after update_all.
        ui.enable(state == 1);
        ui.set_check(measuring);
        ui.set_text(measuring ? "Stop" : "Start");
      });
  focus(left);
  QAction* action = commands().action(CmdMeasure);
  EXPECT_FALSE(action->isEnabled());
  EXPECT_FALSE(commands().execute(CmdMeasure));
  action->trigger(); // the visible action refuses as well
  EXPECT_EQ(ran, 0);

  state = 1;
  commands().update_all();
  EXPECT_TRUE(action->isEnabled());
  action->trigger();
  // The handler has just set measuring to true; this second update carries the check mark and
  // "Stop" over to the action.
  commands().update_all();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(action->isChecked());
  EXPECT_EQ(action->text(), "Stop");
}

TEST_F(TwoViews, ACommandWithoutHandlerIsDisabledOrHidden) {
  constexpr unsigned Unhandled = 33039;
  constexpr unsigned Hidden = 33070;
  // Neither command has a handler here, so this flag alone decides between greyed and hidden.
  commands().set_hide_when_unhandled(Hidden, true);
  commands().update_all();
  EXPECT_FALSE(commands().action(Unhandled)->isEnabled());
  EXPECT_TRUE(commands().action(Unhandled)->isVisible());
  EXPECT_FALSE(commands().action(Hidden)->isVisible());
}

TEST_F(TwoViews, ContextsAddedByHandComeBeforeOrAfterTheFocusRoute) {
  Document high;
  Document low;
  // Both documents are locals, so nothing else may delete them.
  high.set_auto_delete(false);
  low.set_auto_delete(false);
  std::string ran;
  high.on_command(CmdPrint, [&] { ran += "high;"; });
  low.on_command(CmdConnect, [&] { ran += "low;"; });
  left->on_command(CmdPrint, [&] { ran += "left-print;"; });
  left->on_command(CmdConnect, [&] { ran += "left-connect;"; });
  commands().add_context(high.context(), true);
  commands().add_context(low.context(), false);
  focus(left);
  commands().execute(CmdPrint);   // high priority wins over the view
  commands().execute(CmdConnect); // the view wins over low priority
  commands().remove_context(high.context());
  commands().remove_context(low.context());
  // The left view handles both commands, yet print stops at the high context and connect at the
  // view, so "low;" and "left-print;" never appear.
  EXPECT_EQ(ran, "high;left-connect;");
}

TEST_F(TwoViews, AGoneTargetTakesItsHandlersAlong) {
  int ran = 0;
  {
    // The window is the parent, but the unique_ptr deletes the view first, which also takes it off
    // the window's list of children.
    auto view = std::make_unique<View>(window.get());
    view->on_command(33057, [&] { ++ran; });
    view->setFocus();
    commands().update_all();
  }
  commands().update_all();
  EXPECT_FALSE(commands().execute(33057));
  EXPECT_EQ(ran, 0);
}

// A widget that outlives the target bound to it (its own destructor may move the focus and
// route the commands again) names no target any more.
TEST(CommandTargets, AWidgetOutlivingItsTargetNamesNone) {
  test_app();
  QWidget widget;
  {
    CommandTarget target;
    target.bind_widget(&widget);
    // Checked while bound, so that the null below proves a dropped binding and not one that was
    // never made.
    EXPECT_EQ(CommandTarget::of(&widget), &target);
  }
  EXPECT_EQ(CommandTarget::of(&widget), nullptr);
}

TEST_F(TwoViews, AnAcceleratorRunsItsCommandInTheWindow) {
  int ran = 0;
  test_app().on_command(57600, [&] { ++ran; });
  commands().action(57600)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  // Qt honours an action's shortcut only through a widget the action was added to, hence the
  // window gets it before the key is pressed.
  commands().attach_shortcuts(window.get());
  focus(left);
  QTest::keyClick(left, Qt::Key_N, Qt::ControlModifier);
  commands().remove_handler(57600, GlobalContext);
  EXPECT_EQ(ran, 1);
}

TEST(ActionContainers, GroupsKeepTheirOrderWhateverIsAddedFirst) {
  test_app();
  CommandManager& commands = test_app().commands();
  ActionContainer& file = commands.create_menu("test.menu.file", "&Datei");
  file.append_group("connect");
  file.append_group("print");
  file.append_group("exit");
  // Added first but shown last: the order of the groups decides, and within a group the order of
  // adding.
  file.add_command(57665, "exit");
  file.add_command(33020, "print");
  file.add_separator("print");
  file.add_command(33018, "connect");
  file.add_command(33019, "connect");
  ActionContainer& settings = commands.create_menu("test.menu.settings", "Einstellungen");
  settings.add_command(33073);
  file.add_container(settings, "print");

  QStringList names;
  for (QAction* a : file.menu()->actions())
    names << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->title() : a->objectName());
  EXPECT_EQ(names.join(' ').toStdString(), "cmd_33018 cmd_33019 cmd_33020 - Einstellungen cmd_57665");
  // A known id gives back the existing container.
  EXPECT_EQ(&commands.create_menu("test.menu.file", "again"), &file);
}

// A container asked again for a later window keeps the items it was filled with once.
TEST(ActionContainers, AContainerIsFilledOnlyTheFirstTime) {
  test_app();
  CommandManager& commands = test_app().commands();
  int fills = 0;
  const auto fill = [&fills](ActionContainer& container) {
    ++fills;
    container.add_command(33018, "main");
    container.add_separator("main");
  };
  ActionContainer& menu = commands.create_menu("test.menu.once", "Einmal").fill_once("main", fill);
  EXPECT_EQ(&commands.create_menu("test.menu.once", "Einmal").fill_once("other", fill), &menu);
  EXPECT_EQ(fills, 1);
  // The second call was given "other", which must not appear as a group.
  EXPECT_EQ(menu.groups(), std::vector<std::string>{"main"});
  EXPECT_EQ(menu.menu()->actions().size(), 2);
  ActionContainer& grouped = commands.create_tool_bar("test.toolbar.once", "Werkzeuge");
  grouped.append_group("first");
  grouped.fill_once("main", fill);
  // A group appended by hand already counts as filled, so neither the callback nor "main" is
  // applied.
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(grouped.groups(), std::vector<std::string>{"first"});
}

// A tool bar filled one command at a time holds one button per command and no hidden copies
// that assistive tools would find first, even before deferred deletes have run.
TEST(ActionContainers, AToolBarFilledStepByStepHoldsOneButtonPerCommand) {
  test_app();
  CommandManager& commands = test_app().commands();
  ActionContainer& tools = commands.create_tool_bar("test.toolbar.steps", "Werkzeuge");
  tools.append_group("first");
  tools.append_group("second");
  const unsigned ids[] = {33004, 33061, 33003, 33012};
  // The last group is filled first, so the three commands that follow have to be inserted before
  // an existing button.
  tools.add_command(ids[3], "second");
  for (unsigned id : {ids[0], ids[1], ids[2]})
    tools.add_command(id, "first");
  QStringList order;
  for (QAction* a : tools.widget()->actions())
    order << a->objectName();
  EXPECT_EQ(order.join(' ').toStdString(), "cmd_33004 cmd_33061 cmd_33003 cmd_33012");
  int buttons = 0;
  // No events are pumped before this count, so a button still waiting for its deferred delete
  // would push it above 4. Buttons without a default action, such as Qt's own extension button,
  // are not counted.
  for (const QToolButton* b : tools.widget()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
    buttons += b->defaultAction() != nullptr;
  EXPECT_EQ(buttons, 4);
}

} // namespace
