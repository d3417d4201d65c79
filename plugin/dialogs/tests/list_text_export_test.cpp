// The text export of a list: the file's bytes, its proposed name and folder, and a file that
// cannot be written.

#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "plugin/dialogs/c_list_text_export.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/print_test_support.h"

#include <cerrno>
#include <cstring>

namespace {

using print_test::make_list;
using print_test::read_file;
using print_test::write_file;

// Adds nothing to the shared fixture, whose temporary folder, message port and file helpers the
// tests use. Each test hands the exporter a bare pointer from list.get(), so the list is held in a
// local until the export is done.
class ListTextExportTest : public print_test::PrintTest {};

TEST_F(ListTextExportTest, AListWithASeparatorAndUmlautsIsWrittenAsWindows1252Text) {
  // Three columns and four rows. The empty second row is the separator. Ü, ß and ° take two bytes
  // each in UTF-8 but one in Windows-1252, so text written unconverted would differ from the
  // expected file.
  const auto list = make_list({{"Parameter"}, {"Wert"}, {"Einheit"}},
                              {{"Übertemperatur", "85", "°C"}, {}, {"Strom", "1,5", "A"}, {"Spannungsgröße", "230", "V"}});
  c_list_text_export exporter;
  exporter.set_heading("ZOV Halvane Software\r\nMesswerte");
  exporter.set_closing("Messwerte\r\nErstellt mit Halvane");
  exporter.set_list(list.get());
  const std::string file = path("Messwerte.txt");
  ASSERT_TRUE(exporter.write_file(file));
  const QByteArray written = read_file(file);
  EXPECT_EQ(written, read_file(ZOV_PRINT_GOLDEN_DIR "/list_export.txt"));
  // Checked apart from the expected file, so a string terminator written along with the text is
  // caught even if that file is renewed.
  EXPECT_FALSE(written.contains('\0'));
  EXPECT_TRUE(port.boxes().empty());
}

// The export goes the way of every file the suite writes: the old file is replaced whole, and a
// hidden file that a killed writer of it left behind is cleared.
TEST_F(ListTextExportTest, AnExportReplacesTheFileWholeAndClearsWhatAKilledWriterLeft) {
  const auto list = make_list({{"Wert"}}, {{"1"}});
  const std::string file = path("Messwerte.txt");
  write_file(file, "an older export");
  write_file(path(".Messwerte.txt.w-k1LLed"), "half of a killed export");
  c_list_text_export exporter;
  exporter.set_list(list.get());
  ASSERT_TRUE(exporter.write_file(file));
  EXPECT_TRUE(read_file(file).contains("Wert"));
  // The old word would survive if the export were appended to the file.
  EXPECT_FALSE(read_file(file).contains("older"));
  EXPECT_EQ(files(), QStringList{"Messwerte.txt"});
}

TEST_F(ListTextExportTest, TheCaptionBecomesAFileNameWithoutCharactersThatPathsForbid) {
  struct {
    const char* caption;
    const char* file_name;
  } const cases[] = {{"Messwerte <Zeit>", "Messwerte _KlZeit_Gr"},
                     {"a:b/c\\d*e?f|g", "a b c d e f g"},
                     {"Störschreiber", "Störschreiber"}};
  for (const auto& c : cases) {
    c_list_text_export exporter;
    exporter.set_file_name(c.caption);
    EXPECT_EQ(exporter.file_name(), c.file_name) << c.caption;
  }
}

// A port that keeps the file choice it was asked for and answers with a path.
class choice_port final : public zov::UiPort {
public:
  int message_box(std::string_view, std::string_view, unsigned) override { return zov::IdOk; }
  std::optional<std::string> choose_open_file(const zov::FileChoice&) override { return std::nullopt; }
  std::optional<std::string> choose_save_file(const zov::FileChoice& choice) override {
    asked = choice;
    return answer;
  }
  std::optional<std::string> choose_folder(std::string_view, std::string_view) override { return std::nullopt; }

  // Empty until a save name is asked for, which tells "never asked" from "asked and cancelled".
  std::optional<zov::FileChoice> asked;
  // Empty stands for a cancelled choice, which is how the test begins.
  std::optional<std::string> answer;
};

TEST_F(ListTextExportTest, TheExportProposesTheCaptionsFileInThePredefinedDataFolder) {
  const std::string data_folder = path("Daten");
  // The folder has to be in the registry before the export looks for it, so it is written and the
  // key closed before the exporter is made.
  CRegistry registry(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(registry.Write(prefs::predefined_dir, data_folder.c_str()));
  registry.Close();

  const auto list = make_list({{"Wert"}}, {{"1"}});
  choice_port choices;
  const zov::ScopedUiPort installed_choices(choices);
  c_list_text_export exporter;
  exporter.set_file_name("Messwerte <Zeit>");
  exporter.set_list(list.get());
  exporter.export_file(); // cancelled
  ASSERT_TRUE(choices.asked.has_value());
  EXPECT_EQ(choices.asked->folder, data_folder);
  // The cleaned caption with ".txt" added.
  EXPECT_EQ(choices.asked->file_name, "Messwerte _KlZeit_Gr.txt");
  EXPECT_EQ(choices.asked->default_ext, "txt");
  EXPECT_TRUE(files().isEmpty());

  // The same exporter runs again: a cancelled choice must leave its list usable.
  choices.answer = path("chosen.txt");
  exporter.export_file();
  EXPECT_TRUE(read_file(*choices.answer).contains("Wert"));
}

TEST_F(ListTextExportTest, AFileThatCannotBeWrittenIsReportedAndNotLeftBehind) {
  const auto list = make_list({{"Wert"}}, {{"1"}});
  c_list_text_export exporter;
  exporter.set_list(list.get());
  // The parent folder does not exist, so the write fails with ENOENT whatever rights the test runs
  // with.
  const std::string file = path("missing folder/Messwerte.txt");
  EXPECT_FALSE(exporter.write_file(file));
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Die Datei " + file + " konnte nicht geschrieben werden.\n" +
                                                  std::strerror(ENOENT)});
  EXPECT_TRUE(files().isEmpty());
}

} // namespace
