// Every command Halvane shows in a menu, a tool bar or by a key is enabled in some state of a
// run not connected, online and offline with the plug-in loaded; the table names those shown
// disabled on purpose. The plug-in's own pop-up menus have their check beside its views.

#include "main/app/halvane_ids.h"
#include "main/app/tests/connecting_halvane_test.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_connect_steps.h"
#include "main/connect/c_dlg_new_offline.h"
#include "platform/gui/application.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/unhandled_commands.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace halvane_commands_test {

namespace cmd = halvane::cmd;
using zov::gui::testing::ExplainedCommand;

// The main frame's accelerator table carries the framework's standard keys; the program
// handles only Ctrl+N and Ctrl+O, the others are left to the active view, and no view of the
// plug-in takes them, so these keys do nothing.
constexpr char LeftToTheView[] = "standard key of the accelerator table, left to the active view; no view handles it";
const ExplainedCommand Explained[] = {
    {cmd::FileSave, LeftToTheView},  {cmd::EditUndo, LeftToTheView},  {cmd::EditCut, LeftToTheView},
    {cmd::EditCopy, LeftToTheView},  {cmd::EditPaste, LeftToTheView}, {cmd::NextPane, LeftToTheView},
    {cmd::PreviousPane, LeftToTheView},
};

class HalvaneCommandHandlers : public halvane_test::ConnectingHalvaneTest {
protected:
  HalvaneCommandHandlers() : ConnectingHalvaneTest(prefs::language_german) {}

  void look() { watch.look(&frame()); }

  zov::gui::testing::CommandWatch watch{&zov::gui::testing::test_app().commands()};
};

TEST_F(HalvaneCommandHandlers, EveryCommandShownIsEnabledNotConnectedOnlineOrOffline) {
  look(); // not connected

  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::Connect));
  ASSERT_EQ(app->state(), CHalvaneApp::Online);
  ASSERT_TRUE(plugins.is_loaded());
  look();
  app->Disconnect();

  zov::gui::ModalScripts::expect(c_dlg_new_offline::DialogId, [](QDialog& d) {
    auto& dialog = static_cast<c_dlg_new_offline&>(d);
    dialog.item_as<QRadioButton>(c_dlg_new_offline::IdcTypes[3])->setChecked(true);
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    return zov::IdOk;
  });
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::NewOffline));
  ASSERT_EQ(app->state(), CHalvaneApp::Offline);
  ASSERT_TRUE(plugins.is_loaded());
  look();
  EXPECT_EQ(watch.unexplained(Explained), "");
}

} // namespace halvane_commands_test
