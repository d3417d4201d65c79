// Every dialog Halvane's commands open, answered by Return at once where its focus starts (its
// number fields checked on the way, with the slip table typed into each kind of them): a
// dialog with a field or its OK button first closes with OK, the folder choice and the language
// choice (OK waits for a choice) stay open, and no dialog's focus starts in a list that
// swallows the key. The dialogs are found by running the commands; the table holds what each
// one's Return does.

#include "common/controls/tests/number_fields.h"
#include "common/controls/tests/text_fields.h"
#include "main/app/c_dlg_password_change.h"
#include "main/app/c_folder_dialog.h"
#include "main/app/c_info_dlg.h"
#include "main/app/c_printer_settings_dialog.h"
#include "main/app/halvane_ids.h"
#include "main/app/tests/halvane_test_support.h"
#include "main/connect/c_dlg_new_offline.h"
#include "language/c_dlg_language.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/screen_texts.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace cmd = halvane::cmd;

using DialogKeys = halvane_test::HalvaneTest;

TEST_F(DialogKeys, EveryDialogOfTheCommandsAnsweredByReturnAtOnceDoesWhatItShould) {
  // The folder choice starts in its tree when the stored default folder (~/Data_Halvane) is
  // there; the program's own home is empty, so the folder is made here.
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const std::filesystem::path folder = std::filesystem::path(home) / "Data_Halvane";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  ASSERT_TRUE(start());
  ASSERT_TRUE(zov::gui::testing::show_active(frame()));
  const zov::gui::testing::ExpectedAnswer answers[] = {
      {c_info_dlg::DialogId, "QPushButton \"\": ok"},
      {c_printer_settings_dialog::DialogId, "QPushButton \"\": ok"},
      {c_dlg_new_offline::DialogId, "QRadioButton \"\": ok"},
      {c_dlg_password_change::DialogId, ": ok"},
      // The folder choice's own OK action does nothing: Enter never closes it.
      {c_folder_dialog::DialogId, "c_dir_tree \"Verzeichnisse\": open"},
      // It opens on the running language, which Enter keeps.
      {c_dlg_language::DialogId, "QListWidget \"\": ok"},
      // The bus scan module's dialog (where the module is built): on the first slot.
      {14043, "QToolButton \"Steckplatz 1\": ok"},
  };
  // Those that start other programs, end this one or change its language.
  const unsigned skipped[] = {cmd::Exit,       cmd::SerialServer,    cmd::Dispatcher,     cmd::RecordViewer,
                              cmd::DiagramEditor, cmd::LanguageEnglish, cmd::LanguageGerman};
  const std::vector<zov::gui::testing::OpenedDialog> opened = zov::gui::testing::open_every_dialog(
      zov::gui::Application::instance()->commands(), skipped, zov::controls::testing::press_return_naming_number_fields);
  std::vector<int> seen;
  EXPECT_EQ(zov::gui::testing::unexpected_answers(opened, answers, seen), "");
  EXPECT_GE(seen.size(), 4u) << "the dialogs of the menus were opened";
  // The number fields the walk found on the way (a new one is checked without a new line).
  std::vector<std::string> typed_into;
  zov::controls::testing::check_number_fields(zov::controls::testing::number_field_openers(opened, typed_into));
}

// Every text field of every dialog of the commands keeps what it stores: one kept as 8-bit bytes
// (the printer settings' header, the passwords) refuses a character it cannot hold as it is
// typed, with a tip, and what OK stored shows no "?" for it when the dialog opens again.
TEST_F(DialogKeys, EveryTextFieldOfTheCommandsRefusesWhatItCannotKeep) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(zov::gui::testing::show_active(frame()));
  const unsigned skipped[] = {cmd::Exit,       cmd::SerialServer,    cmd::Dispatcher,     cmd::RecordViewer,
                              cmd::DiagramEditor, cmd::LanguageEnglish, cmd::LanguageGerman};
  const std::vector<zov::gui::testing::OpenedDialog> opened = zov::gui::testing::open_every_dialog(
      zov::gui::Application::instance()->commands(), skipped, zov::controls::testing::type_outside_8bit_into_text_fields);
  const auto printer_settings = std::ranges::find(opened, c_printer_settings_dialog::DialogId, &zov::gui::testing::OpenedDialog::dialog_id);
  ASSERT_NE(printer_settings, opened.end());
  EXPECT_TRUE(printer_settings->answer.starts_with("[8-bit fields: 1] ")) << printer_settings->answer;
  zov::controls::testing::expect_nothing_unfit_stored(opened);
}

// Halvane in German shows one language and no text cut: its main window with its menus (their
// key texts clear of their texts), and every dialog its commands open, the bus scan module's
// too.
TEST_F(DialogKeys, EveryWindowAndDialogInGermanShowsOneLanguageAndNoTextCut) {
  choose_language("DEU");
  ASSERT_TRUE(start());
  ASSERT_TRUE(zov::gui::testing::show_active(frame()));
  std::string faults =
      zov::gui::testing::describe_faults("main window", zov::gui::testing::screen_faults(frame(), true));
  for (QMenu* menu : zov::gui::testing::menus_of(frame()))
    faults += zov::gui::testing::describe_faults("main window", zov::gui::testing::menu_faults(*menu));
  const unsigned skipped[] = {cmd::Exit,       cmd::SerialServer,    cmd::Dispatcher,     cmd::RecordViewer,
                              cmd::DiagramEditor, cmd::LanguageEnglish, cmd::LanguageGerman};
  const std::vector<zov::gui::testing::OpenedDialog> opened = zov::gui::testing::open_every_dialog(
      zov::gui::Application::instance()->commands(), skipped, [&faults](QDialog& dialog, int) {
        faults += zov::gui::testing::describe_faults(dialog.windowTitle().toStdString(),
                                                     zov::gui::testing::screen_faults(dialog, true));
        return std::string();
      });
  EXPECT_GE(opened.size(), 5u) << "the dialogs of the menus were opened";
  EXPECT_EQ(faults, "");
}

} // namespace
