// The parameter-list printout without a user interface: the split of sheets into pages, the
// column layout, the stored column widths, and the sheets read from a simulated relay.

#include "plugin/core/c_para_printer.h"

#include "common/registry/registry.h"
#include "plugin/core/c_logik_funktion.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/c_window_sizes.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

c_print_sheet numbered_sheet(int rows) {
  c_print_sheet sheet{"Steuerzeiten", "Untertitel", {{"Parameter", print_align::left, 100}, {"Wert", print_align::right, 50}}, {}};
  for (int row = 1; row <= rows; ++row)
    sheet.add_row({"Zeile " + std::to_string(row), std::to_string(row)});
  return sheet;
}

std::vector<std::size_t> page_rows(const std::vector<c_print_sheet>& pages) {
  std::vector<std::size_t> rows;
  for (const c_print_sheet& page : pages)
    rows.push_back(page.rows.size());
  return rows;
}

TEST(PrintPages, ASheetIsSplitIntoPagesOfSixtyEightRowsInOrder) {
  struct split {
    int rows;
    std::vector<std::size_t> pages;
  };
  const split splits[] = {{68, {68}}, {69, {68, 1}}, {140, {68, 68, 4}}, {1, {1}}, {136, {68, 68}}};
  for (const split& s : splits) {
    std::vector<c_print_sheet> sheets{numbered_sheet(s.rows)};
    paginate(sheets);
    EXPECT_EQ(page_rows(sheets), s.pages) << s.rows << " rows";
  }

  std::vector<c_print_sheet> sheets{numbered_sheet(140), numbered_sheet(2)};
  paginate(sheets);
  ASSERT_EQ(page_rows(sheets), (std::vector<std::size_t>{68, 68, 4, 2}));
  for (const c_print_sheet& page : sheets) {
    EXPECT_EQ(page.title, "Steuerzeiten");
    EXPECT_EQ(page.subtitle, "Untertitel");
    ASSERT_EQ(page.columns.size(), 2u);
    EXPECT_EQ(page.columns[1].title, "Wert");
    EXPECT_EQ(page.columns[1].width, 50);
  }
  EXPECT_EQ(sheets[1].rows.front().front(), "Zeile 69");
  EXPECT_EQ(sheets[2].rows.back().front(), "Zeile 140");
  EXPECT_EQ(sheets[3].rows.front().front(), "Zeile 1") << "the next sheet starts its own page";
}

TEST(PrintPages, FewerRowsThanSixtyEightPerPageWhenTheyDoNotFit) {
  struct split {
    std::size_t fit;
    std::vector<std::size_t> pages;
  };
  const split splits[] = {{30, {30, 30, 9}}, {100, {68, 1}}, {0, std::vector<std::size_t>(69, 1)}};
  for (const split& s : splits) {
    std::vector<c_print_sheet> sheets{numbered_sheet(69)};
    paginate(sheets, [&](const c_print_sheet&) { return s.fit; });
    EXPECT_EQ(page_rows(sheets), s.pages) << s.fit << " rows fit";
  }
}

TEST(PrintPages, ColumnsFillTheWidthInTheirProportionsAndAllZeroWidthsHaveNoLayout) {
  const auto columns = [](std::vector<int32_t> widths) {
    std::vector<c_print_column> out;
    for (int32_t width : widths)
      out.push_back({"", print_align::left, width});
    return out;
  };
  EXPECT_EQ(layout_columns(columns({100, 300}), 400), (std::vector<int>{0, 100, 400}));
  EXPECT_EQ(layout_columns(columns({200, 200, 200, 200}), 1000), (std::vector<int>{0, 250, 500, 750, 1000}));
  EXPECT_EQ(layout_columns(columns({0, 100}), 500), (std::vector<int>{0, 0, 500})) << "a column of width 0 stays";
  EXPECT_EQ(layout_columns(columns({-50, 100}), 500), (std::vector<int>{0, 0, 500})) << "negative counts as 0";
  EXPECT_EQ(layout_columns(columns({0, 0, 0}), 500), std::nullopt);
  EXPECT_EQ(layout_columns({}, 500), std::nullopt);

  const std::vector<c_print_column> stored = columns({2147483647, 2147483647});
  EXPECT_EQ(layout_columns(stored, 1000), (std::vector<int>{0, 500, 1000})) << "no overflow";
  EXPECT_EQ(stored[0].width, 2147483647) << "the sheet's widths stay as they were";
}

// The registry store in a folder of the test's own, for the length of the test.
class registry_folder {
public:
  registry_folder() {
    if (const char* previous = std::getenv("ZOV_REGISTRY"))
      m_previous = previous;
    ::setenv("ZOV_REGISTRY", m_folder.path().c_str(), 1);
  }
  ~registry_folder() {
    if (m_previous)
      ::setenv("ZOV_REGISTRY", m_previous->c_str(), 1);
    else
      ::unsetenv("ZOV_REGISTRY");
  }

private:
  zov::test::TempFolder m_folder;
  std::optional<std::string> m_previous;
};

std::optional<int> stored_width(const std::string& key, const char* name) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.Open(HKEY_LOCAL_MACHINE, key.c_str()))
    return std::nullopt;
  int value = 0;
  const bool read = registry.Read(name, value);
  registry.Close();
  return read ? std::optional<int>(value) : std::nullopt;
}

TEST(PrintColumnWidths, AMissingKeyIsMadeWithEqualWidthsAndImplausibleStoredWidthsAreIgnored) {
  const registry_folder store;
  const std::string key = window_key("PARA_STEUER");
  EXPECT_THAT(read_column_widths(key, 4), ElementsAre(200, 200, 200, 200));
  EXPECT_EQ(stored_width(key, "COL_000"), 200);
  EXPECT_EQ(stored_width(key, "COL_003"), 200);

  const std::string other = window_key("P_DIG_IO");
  {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, other.c_str()));
    registry.Write("COL_000", 120);
    registry.Write("COL_001", 0);
    registry.Write("COL_002", -40);
    registry.Write("COL_003", 1 << 30);
    registry.Write("COL_004", 16384);
    registry.Close();
  }
  EXPECT_THAT(read_column_widths(other, 6), ElementsAre(120, 200, 200, 200, 16384, 200));
  EXPECT_EQ(stored_width(other, "COL_005"), std::nullopt) << "an existing key is only read";
}

// A simulated T relay, the German texts, a registry of the test's own and the plug-in logged
// in (the group sheets take their nodes from the device module).
class PrintSheets : public SimulatedRelayTest {
protected:
  PrintSheets() {
    c_plugin_resources::set(&texts.german, nullptr);
    c_dll_interface_v00* out = nullptr;
    EXPECT_EQ(LOG_IN(&attached.host, &out), 1);
  }
  ~PrintSheets() override {
    LOG_OUT();
    c_plugin_resources::set(nullptr, nullptr);
  }

  const c_print_sheet& only_sheet() {
    EXPECT_EQ(printer.sheets().size(), 1u);
    return printer.sheets().front();
  }

  registry_folder store;
  german_texts texts;
  c_para_printer printer;
};

std::vector<std::string> first_cells(const c_print_sheet& sheet) {
  std::vector<std::string> cells;
  for (const auto& row : sheet.rows)
    cells.push_back(row.at(0));
  return cells;
}

bool is_shaded(const std::vector<std::string>& row) {
  return !row.empty() && std::all_of(row.begin(), row.end(), [](const std::string& cell) { return cell == shaded_cell; });
}

TEST_F(PrintSheets, ControlTimesListThreeParametersAndAShadedRowPerTime) {
  ASSERT_EQ(printer.add_control_times_sheet(), 0);
  const c_print_sheet& sheet = only_sheet();
  EXPECT_EQ(sheet.title, "Steuerzeiten");
  ASSERT_EQ(sheet.columns.size(), 4u);
  EXPECT_EQ(sheet.columns[2].align, print_align::right);
  ASSERT_EQ(sheet.rows.size(), 20u);
  for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
    ASSERT_EQ(sheet.rows[row].size(), 4u);
    EXPECT_EQ(is_shaded(sheet.rows[row]), row % 4 == 3) << "row " << row;
    if (row % 4 != 3) {
      EXPECT_NE(sheet.rows[row][2], "-- ?? --") << "row " << row;
    }
  }
}

TEST_F(PrintSheets, DigitalInputsListTwentySixInputsWithShadedRowsBeforeNineteenAndTwentyThree) {
  ASSERT_EQ(printer.add_digital_inputs_sheet(), 0);
  const c_print_sheet& sheet = only_sheet();
  ASSERT_EQ(sheet.rows.size(), 28u);
  std::vector<std::string> expected;
  for (int input = 1; input <= 26; ++input) {
    if (input == 19 || input == 23)
      expected.push_back(shaded_cell);
    expected.push_back("DI " + std::to_string(input));
  }
  EXPECT_THAT(first_cells(sheet), ElementsAreArray(expected));
  EXPECT_TRUE(is_shaded(sheet.rows[18]));
  EXPECT_TRUE(is_shaded(sheet.rows[23]));
  EXPECT_NE(sheet.rows[0][3], "-- ?? --") << "the debounce time is read";
  EXPECT_EQ(attached.host.progress.back(), 0);
}

TEST_F(PrintSheets, SignalRelaysListK11ToK16WithTheirAssignedSlotsAndABlankRowEach) {
  ASSERT_EQ(printer.add_signal_relays_sheet(), 0);
  const c_print_sheet& sheet = only_sheet();
  std::vector<std::size_t> relay_rows;
  for (std::size_t row = 0; row < sheet.rows.size(); ++row)
    if (sheet.rows[row][0].rfind("K ", 0) == 0)
      relay_rows.push_back(row);
  ASSERT_EQ(relay_rows.size(), 6u);
  relay_rows.push_back(sheet.rows.size());
  for (std::size_t relay = 0; relay < 6; ++relay) {
    const auto& relay_row = sheet.rows[relay_rows[relay]];
    EXPECT_EQ(relay_row[0], "K " + std::to_string(11 + relay));
    const std::size_t routed = relay_rows[relay + 1] - relay_rows[relay] - 2;
    EXPECT_LE(routed, 16u) << "K " << 11 + relay;
    EXPECT_THAT(sheet.rows[relay_rows[relay + 1] - 1], ElementsAre("", "", "", "", "")) << "K " << 11 + relay;
    for (std::size_t row = relay_rows[relay] + 1; row + 1 < relay_rows[relay + 1]; ++row)
      EXPECT_THAT(sheet.rows[row][1], ::testing::MatchesRegex("[0-9]+  .+")) << "row " << row;
  }
}

TEST_F(PrintSheets, MeasuredValuesHaveSectionRowsAroundTheFortySevenValues) {
  ASSERT_EQ(printer.add_measured_values_sheet(), 0);
  const c_print_sheet& sheet = only_sheet();
  // 47 values; "Messwerte Strom:" before each of the three runs of currents; a shaded row and
  // a section row before the thermal, frequency, voltage, power and energy sections.
  EXPECT_EQ(sheet.rows.size(), 47u + 3u + 5u * 2u);
  EXPECT_THAT(sheet.rows[0], ElementsAre("Messwerte Strom:", ""));
  EXPECT_EQ(sheet.rows[1][0], "IL1");
  EXPECT_THAT(sheet.rows[1][1], ::testing::MatchesRegex(" [0-9]+\\.[0-9]{6} A"));
  const std::vector<std::string> firsts = first_cells(sheet);
  for (const char* section : {"Thermisches Abbild", "Frequenz", "Spannung", "Energie"})
    EXPECT_NE(std::find(firsts.begin(), firsts.end(), section), firsts.end()) << section;
}

TEST_F(PrintSheets, LedRoutingHasARowPerLedAndAssignedSlotAndAShadedRowEach) {
  ASSERT_EQ(printer.add_led_routing_sheet(), 0);
  const c_print_sheet& sheet = only_sheet();
  int leds = 0;
  int shaded = 0;
  for (const auto& row : sheet.rows) {
    ASSERT_EQ(row.size(), 4u);
    if (row[0].rfind("LED ", 0) == 0) {
      EXPECT_EQ(row[0], "LED " + std::to_string(++leds));
    } else if (is_shaded(row)) {
      ++shaded;
    } else {
      EXPECT_THAT(row[1], ::testing::AnyOf("Eingang", "Ausgang"));
    }
  }
  EXPECT_EQ(leds, 11);
  EXPECT_EQ(shaded, 11);
}

TEST_F(PrintSheets, WithoutTheHostsServicesNoSheetIsMade) {
  c_exe_interface_holder::forget();
  EXPECT_EQ(printer.add_control_times_sheet(), 1);
  EXPECT_EQ(printer.add_logic_sheet(), 1);
  EXPECT_TRUE(printer.sheets().empty());
}

TEST_F(PrintSheets, AGroupPrintsItsEntriesWithTheSubtitleOfItsSet) {
  ASSERT_EQ(printer.prepare({plugin_ids::item::FieldParameters}), 1);
  const c_print_sheet* field = printer.page(1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->title, "Feldparameter");
  EXPECT_EQ(field->subtitle, "Systemparametersatz");
  EXPECT_EQ(field->rows.size(), 34u);
  EXPECT_TRUE(is_shaded(field->rows[1])) << "the group's separator row";
  EXPECT_NE(field->rows[0][1], "-?-");

  // Set 3 of the first protection group; its rows come from set 3.
  ASSERT_EQ(printer.prepare({plugin_ids::item::Overcurrent + 2}), 1);
  EXPECT_EQ(printer.page(1)->subtitle, "Schutzparameter 3");
  EXPECT_EQ(printer.page(1)->rows.size(), 43u);
  EXPECT_EQ(printer.page(2), nullptr);
  EXPECT_EQ(printer.page(0), nullptr);
}

TEST_F(PrintSheets, TheGroupsOfAllCodesBecomeNumberedPagesAndCodesWithoutAGroupAddNone) {
  using namespace plugin_ids::item;
  const uint16_t pages = printer.prepare({CanNumber, ControlTimes, DigitalInputParameters, FieldParameters, 0});
  ASSERT_EQ(pages, 3);
  EXPECT_EQ(printer.page(1)->title, "Steuerzeiten");
  EXPECT_EQ(printer.page(2)->title, "Digitale Eingänge");
  EXPECT_EQ(printer.page(3)->title, "Feldparameter");
  EXPECT_EQ(stored_width(window_key("PARA_STEUER"), "COL_003"), 200) << "each group's own key";
  EXPECT_EQ(stored_width(window_key("P_DIG_IO"), "COL_003"), 200);
  EXPECT_EQ(stored_width(window_key("PARA_FELDDATEN"), "COL_001"), 200);

  EXPECT_EQ(printer.prepare({CanNumber, ResetFunctionsDialog}), 0);
  EXPECT_TRUE(printer.sheets().empty()) << "the earlier pages are freed";
  EXPECT_EQ(printer.prepare({}), 0);
}

// Logic needs writes: the relay's own client with an open edit session.
class LogicPrintSheet : public SimulatedRelayEditTest {
protected:
  LogicPrintSheet() {
    c_plugin_resources::set(&texts.german, nullptr);
    begin_edit();
  }
  ~LogicPrintSheet() override { c_plugin_resources::set(nullptr, nullptr); }

  registry_folder store;
  german_texts texts;
};

TEST_F(LogicPrintSheet, AFunctionWithoutInputsHasFourRowsAndOneWithAllThirtyTwoHasThirtySix) {
  constexpr int full = 7;
  constexpr int general_start = 2;
  {
    c_logik_funktion writer;
    std::string line;
    for (int term = 1; term <= c_logik_funktion::term_count; ++term)
      ASSERT_EQ(writer.set_term(full, term, 1, general_start, 1, 0, line), 1) << "term " << term;
    for (int term = 1; term <= c_logik_funktion::term_count; ++term)
      writer.set_term(1, term, 0, 0, 0, 0, line); // function 1 holds no input
  }
  c_para_printer printer;
  ASSERT_EQ(printer.add_logic_sheet(), 0);
  const c_print_sheet& sheet = printer.sheets().front();
  ASSERT_EQ(sheet.columns.size(), 7u);
  EXPECT_EQ(sheet.columns[3].title, "Zeitstufe/Modus");
  std::vector<std::size_t> starts;
  for (std::size_t row = 0; row < sheet.rows.size(); ++row)
    if (sheet.rows[row][0].rfind("Logikfkt.", 0) == 0)
      starts.push_back(row);
  ASSERT_EQ(starts.size(), 32u);
  EXPECT_EQ(sheet.rows[starts[full - 1]][0], "Logikfkt.   7");
  starts.push_back(sheet.rows.size());
  EXPECT_EQ(starts[1] - starts[0], 4u) << "function 1";
  EXPECT_EQ(starts[full] - starts[full - 1], 36u) << "function 7";
  const auto& second_input = sheet.rows[starts[full - 1] + 4];
  EXPECT_EQ(second_input[2], "Generalanregung");
  EXPECT_THAT(sheet.rows[starts[full - 1] + 1][4], ::testing::MatchesRegex("  [0-9]+\\.[0-9]{3} s"));
  EXPECT_TRUE(is_shaded(sheet.rows[starts[full] - 1]));
  EXPECT_EQ(host.progress.back(), 0);
}

} // namespace
} // namespace plugin_test
