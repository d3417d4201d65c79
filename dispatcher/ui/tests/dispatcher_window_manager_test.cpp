// The dispatcher's windows under a real window manager (openbox on an X server of this
// program's own): the main dialog, the mapping dialog and the About box keep their size (no
// maximise), the two modal ones go and come back with the main dialog, and their close boxes
// end them as Escape does. The dialogs are those every entry of the main dialog's menus and its
// button "Client info" open, as the other checks of every dialog find them.

#include "dispatcher/ui/c_dispatcher_dlg.h"
#include "dispatcher/ui/tests/dispatcher_ui_test_support.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/window_manager.h"

#include <gtest/gtest.h>

namespace dispatcher::ui {
namespace {

using namespace zov::gui::testing;

class DispatcherUnderWindowManager : public testing::CoreWithConnections {
protected:
  void SetUp() override {
    ZOV_SKIP_WITHOUT_WINDOW_MANAGER();
    CoreWithConnections::SetUp();
    DispatcherWindowOptions options;
    options.tray_available = [] { return false; };
    main = std::make_unique<CDispatcherDlg>(core, std::move(options));
    main->show_modeless();
  }
  void TearDown() override { zov::gui::ModalScripts::reset(); }

  zov::ScriptedUiPort ui;
  zov::ScopedUiPort port{ui};
  std::unique_ptr<CDispatcherDlg> main;
};

TEST_F(DispatcherUnderWindowManager, EveryWindowStandsUnderTheWindowManager) {
  const std::set<std::string> actions = allowed_actions(*main);
  ASSERT_FALSE(actions.empty()) << "the main dialog is managed";
  EXPECT_FALSE(actions.contains("MAXIMIZE_HORZ") || actions.contains("RESIZE")) << "the main dialog keeps its size";
  const DialogWalk walk = walk_once_a_kind([&](const DialogAnswer& answer) { testing::open_every_dialog_of(*main, answer); });
  EXPECT_EQ(window_manager_faults(walk), "");
}

} // namespace
} // namespace dispatcher::ui
