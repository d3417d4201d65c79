// Every command Kelvara shows in a menu, a tool bar or by a key has a handler once a record
// is loaded; the table names those left without one on purpose.
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/unhandled_commands.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/app/c_kelvara_app.h"
#include "viewer/app/main_window.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/c_prefs.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvara_commands_test {

class KelvaraCommandHandlers : public zov::test_support::RegistryFolderTest {
protected:
  zov::gui::Application& application = zov::gui::testing::test_app();
  QTemporaryDir folder;
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  viewer::CPrefs prefs;
};

TEST_F(KelvaraCommandHandlers, NoCommandShownWithoutHandlerWithARecordLoaded) {
  viewer::use_texts(viewer::text_language::english);
  ASSERT_TRUE(folder.isValid());
  const std::string record = folder.filePath("feeder 1.dsb").toStdString();
  ASSERT_TRUE(recordgen::write_record_file(recordgen::example_record(6, 2000), record));
  viewer::CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.OpenDocumentFile(record));
  zov::gui::CommandManager& commands = application.commands();
  commands.update_all();
  // Every command shown is handled: none is left without a handler on purpose.
  EXPECT_EQ(zov::gui::testing::unexplained_commands(zov::gui::testing::unhandled_commands(commands, app.window()), {}),
            "");
}

} // namespace kelvara_commands_test
