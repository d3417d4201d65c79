// Kelvara's dialogs, each opened as the user opens it over a record, under a real window
// manager (openbox on an X server of this program's own): a dialog of fixed size is offered no
// maximise, a modal dialog goes and comes back with the main window, and its close box ends it
// as Escape does.

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/window_manager.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/app/c_kelvara_app.h"
#include "viewer/app/main_window.h"
#include "viewer/app/prefs_sheet.h"
#include "viewer/app/viewer_dialogs.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/channel_tree_model.h"
#include "viewer/core/viewer_ids.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace viewer {
namespace {

using namespace zov::gui::testing;

class KelvaraUnderWindowManager : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    ZOV_SKIP_WITHOUT_WINDOW_MANAGER();
    test_app();
    RegistryFolderTest::SetUp();
    use_texts(text_language::german);
    port.emplace();
    installed.emplace(*port);
    ASSERT_TRUE(folder.isValid());
    record = folder.filePath("feeder 1.dsb").toStdString();
    ASSERT_TRUE(recordgen::write_record_file(recordgen::example_record(6, 2000), record));
  }
  void TearDown() override {
    zov::gui::ModalScripts::reset();
    installed.reset();
    RegistryFolderTest::TearDown();
  }

  QTemporaryDir folder;
  std::string record;
  std::optional<zov::ScriptedUiPort> port;
  std::optional<zov::ScopedUiPort> installed;
  CPrefs prefs;
};

TEST_F(KelvaraUnderWindowManager, EveryDialogStandsUnderTheWindowManager) {
  CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  app.window()->show();
  ASSERT_FALSE(allowed_actions(*app.window()).empty()) << "the main window is managed";
  CChannelItem item;
  item.analog = app.recorder().AnalogChannels()[0].get();
  item.channel = item.analog;
  zov::gui::CommandManager& commands = test_app().commands();
  const auto on_item = [&](unsigned command) { return [&app, &item, command] { app.RunItemCommand(command, item); }; };
  const WindowOpener openers[] = {
      modal_opener("Preferences", preferences_dialog_id, [&] { commands.execute(ids::CmdPreferences); }),
      modal_opener("Info", info_dialog_id, on_item(ids::CmdInfo)),
      modal_opener("Channel colour", colour_dialog_id, on_item(ids::CmdColour)),
      modal_opener("Display factor", factor_dialog_id, on_item(ids::CmdDisplayFactor)),
      modal_opener("About", about_dialog_id, [&] { commands.execute(ids::CmdAbout); }),
  };
  EXPECT_EQ(window_manager_faults(walk_of(openers)), "");
}

} // namespace
} // namespace viewer
