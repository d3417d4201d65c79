// Every entry of the dispatcher's menus (the window menu and the tray icon's menu) runs
// something.

#include "dispatcher/ui/c_dispatcher_dlg.h"
#include "dispatcher/ui/tests/dispatcher_ui_test_support.h"
#include "platform/gui/tests/unhandled_commands.h"

#include <QMenu>
#include <QToolButton>

namespace dispatcher_commands_test {

// Adds nothing to its base, whose SetUp has already created the connections of `core` when the
// test body starts.
class DispatcherCommandHandlers : public dispatcher::ui::testing::CoreWithConnections {};

TEST_F(DispatcherCommandHandlers, EveryMenuEntryRunsSomething) {
  dispatcher::ui::DispatcherWindowOptions options;
  // Answers for the desktop, so the result does not depend on a notification area; the tray menu
  // is still required below.
  options.tray_available = [] { return false; };
  dispatcher::ui::CDispatcherDlg dialog(core, std::move(options));
  dialog.show_modeless();
  zov::gui::testing::process_pending();
  const auto* window_menu = dialog.item_as<QToolButton>(dispatcher::ui::CDispatcherDlg::IdcWindowMenu)->menu();
  ASSERT_NE(window_menu, nullptr);
  ASSERT_NE(dialog.tray_menu(), nullptr);
  // An empty menu would give the watch no entry to report, and the last check could pass without
  // having tested anything.
  ASSERT_FALSE(window_menu->actions().isEmpty());
  ASSERT_FALSE(dialog.tray_menu()->actions().isEmpty());
  zov::gui::testing::CommandWatch watch;
  watch.look(nullptr, {window_menu, dialog.tray_menu()});
  EXPECT_EQ(watch.unexplained({}), "");
}

} // namespace dispatcher_commands_test
