// The authored string sources of the language libraries: complete, consistent, and holding
// the system's German texts as they stand.

#include "tools/stringgen/string_source.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zov::stringgen {
namespace {

std::string data_file(const char* name) { return std::string(ZOV_LANGUAGE_DATA_DIR) + "/" + name; }

// Source errors become non-fatal failures here, so a test that calls this fails on a faulty file
// even if its own expectations hold, and all the errors are listed in one run.
std::map<unsigned, StringRow> rows_of(const char* name) {
  const StringSource source = read_string_source(data_file(name));
  for (const std::string& error : source.errors)
    ADD_FAILURE() << name << ": " << error;
  std::map<unsigned, StringRow> rows;
  for (const StringRow& row : source.rows)
    rows[row.id] = row;
  return rows;
}

class LanguageData : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageData, EveryIdHasBothTextsOnceWithTheSamePlaceholders) {
  const auto rows = rows_of(GetParam()); // the source check reports every fault
  // A file without any rows parses without errors, so the row count is what catches an empty or
  // badly shortened source.
  EXPECT_GT(rows.size(), 40u);
}

TEST_P(LanguageData, EnglishTextsAreTranslated) {
  // A heuristic for text left in German: the search finds the letters as UTF-8 byte sequences, and
  // a German text without any of them passes.
  for (const auto& [id, row] : rows_of(GetParam()))
    for (const char* german_letter : {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"})
      EXPECT_EQ(row.english.find(german_letter), std::string::npos) << GetParam() << " " << id << ": " << row.english;
}

// Both parameterized tests run once for each file named here; a further language source must be
// added to the list to be covered.
INSTANTIATE_TEST_SUITE_P(Sources, LanguageData, ::testing::Values("Halvane.tsv", "Halvane_DLL.tsv"));

TEST(LanguageData, GermanTextsAreTheSystemsOwn) {
  struct Case { const char* file; unsigned id; const char* german; };
  // The expected texts are in unescaped form, with real newlines and tabs. Leading, doubled and
  // trailing blanks count, since the comparison is exact.
  const Case cases[] = {
      {"Halvane.tsv", 61315, "Der Sprachwechsel wird erst bei einem Neustart der Anwendung wirksam."},
      {"Halvane.tsv", 61297, "Sie sind noch verbunden.\nBitte erst die Verbindung beenden.\n"},
      {"Halvane.tsv", 61311, "Ungültiger Dateiname "},
      {"Halvane.tsv", 61272, "Geräteabhängige DLL: %s"},
      {"Halvane.tsv", 57344, "Halvane Soft"},
      {"Halvane_DLL.tsv", 20157, "KUV wird neu gestartet"},
      {"Halvane_DLL.tsv", 20079, "Haltezeit: %s %s \t Benutzung: %s"},
      {"Halvane_DLL.tsv", 20075, "Relais K%02d"},
      {"Halvane_DLL.tsv", 57648, "Logikfunktion  %d"},
      {"Halvane_DLL.tsv", 57714, "Therm Replica"},
      {"Halvane_DLL.tsv", 20216,
       "          Achtung !         \nEs wird auf den aktiven  Parametersatz %d kopiert. \n"
       "Es folgt eine Umschaltung des Parametersatzes ! "},
  };
  for (const Case& c : cases) {
    const auto rows = rows_of(c.file);
    const auto row = rows.find(c.id);
    // Has to be fatal, because the next line dereferences the iterator. A missing id therefore
    // ends the test, and later cases are not tried.
    ASSERT_NE(row, rows.end()) << c.file << " " << c.id;
    EXPECT_EQ(row->second.german, c.german) << c.file << " " << c.id;
  }
}

} // namespace
} // namespace zov::stringgen
