// Kelvara's dialogs under a real window manager (openbox on an X server of this program's own),
// over a record with every analog channel in a row: a dialog of fixed size is offered no
// maximise, a modal dialog goes and comes back with the main window, and its close box ends it
// as Escape does. The dialogs are those the walk of the commands and of the windows' items
// finds, as the other checks of every dialog find them, each kind looked at once.

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/modal_script.h"
#include "viewer/core/viewer_ids.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/window_manager.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/app/c_kelvara_app.h"
#include "viewer/app/main_window.h"
#include "viewer/app/tests/chart_gestures.h"
#include "viewer/app/tests/kelvara_dialog_walk.h"
#include "viewer/chart/kelvara_texts.h"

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
  gestures::show_analog_rows(app);
  app.window()->show();
  ASSERT_FALSE(allowed_actions(*app.window()).empty()) << "the main window is managed";
  app.window()->activateWindow();
  ASSERT_TRUE(run_until([&] { return app.window()->isActiveWindow(); }, 10000)) << "the window manager activated it";
  const DialogWalk walked = walk_once_a_kind([&](const DialogAnswer& answer) { open_every_dialog_of(app, folder, answer); });
  zov::gui::CommandManager& commands = test_app().commands();
  const WindowOpener unwalked[] = {
      font_dialog_opener(commands),
      modal_opener("Print", zov::gui::dialog_ids::Print, [&commands] { commands.execute(ids::CmdPrint); }),
      modal_opener("Print setup", zov::gui::dialog_ids::PrintSetup, [&commands] { commands.execute(ids::CmdPrintSetup); })};
  std::size_t looked_at = 0;
  EXPECT_EQ(window_manager_faults(walk_then(walked, unwalked), &looked_at), "");
  EXPECT_GE(looked_at, 9u) << "About, the preferences with their font dialog, the channel's information, colour "
                             "and factor, the print dialog, its set-up, the print pages and the export were looked at";
}

} // namespace
} // namespace viewer
