// Numbers the plug-in shows, prints and exports under the locale of a German environment, as
// Halvane runs it (its application object takes LANG=de_DE.UTF-8): a point as under "C", so a
// value typed as shown reads back in the value field, and the printout, the text export and
// the windows say the same.

#include "plugin/core/c_para_printer.h"

#include "platform/registry/tests/registry_test_folder.h"
#include "platform/text/tests/comma_locale.h"
#include "plugin/core/c_parameter_types.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/c_routing_reads.h"
#include "plugin/core/fault_record_reads.h"
#include "plugin/core/measured_value_texts.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using zov::test::expect_the_same_under_a_comma_locale;
using rows = std::vector<std::vector<std::string>>;

TEST(GermanNumbers, EveryKindOfValueTextHasAPoint) {
  zov::test::CommaLocale german;
  ASSERT_COMMA_LOCALE(german);
  struct Case {
    uint32_t type;
    int32_t raw;
    uint16_t factor;
    const char* text;
  };
  for (const Case& c : {Case{1, 0xFFF6, 10, "-1.000000"}, Case{2, 150, 100, "1.500000"}, Case{2, 10, 100, "0.100000"},
                        Case{3, -1, 1000, "-0.001000"}, Case{4, -1, 1000, "4294967.295000"}, Case{2, 7, 1, "7"},
                        Case{3, INT32_MIN, 1, "-2147483648"}}) {
    EXPECT_EQ(format_number(c.type, c.raw, c.factor), c.text) << "type " << c.type << ", raw " << c.raw;
  }
  EXPECT_EQ(measured_value_text(12.5, 2, "A"), "  12.50 A");
  EXPECT_EQ(measured_value_text(-0.125, 3, "kV"), " -0.125 kV");
  EXPECT_EQ(fault_value_text(1234, 100, "kA"), "  12.34 kA");
}

// The logic routing window's time stage as the read shows it.
struct time_stage_sink final : c_logic_routing_sink {
  void show_time_stage(const std::string& mode, const std::string& t1, const std::string& t2) override {
    shown = {mode, t1, t2};
  }
  void clear_rows() override {}
  void append_row(const std::string&) override {}
  void set_signal(int, const std::string&) override {}
  std::vector<std::string> shown;
};

// A simulated T relay, the German texts and the plug-in logged in, as the printer needs them.
class GermanPrintout : public SimulatedRelayTest {
protected:
  GermanPrintout() {
    c_plugin_resources::set(&texts.german, nullptr);
    c_dll_interface_v00* out = nullptr;
    EXPECT_EQ(LOG_IN(&attached.host, &out), 1);
  }
  ~GermanPrintout() override {
    LOG_OUT();
    c_plugin_resources::set(nullptr, nullptr);
  }

  // The rows of every sheet one run of a fresh printer makes.
  static rows printed(const std::function<void(c_para_printer&)>& run) {
    c_para_printer printer;
    run(printer);
    rows all;
    for (const c_print_sheet& sheet : printer.sheets())
      all.insert(all.end(), sheet.rows.begin(), sheet.rows.end());
    return all;
  }

  static bool holds_a_decimal_number(const rows& texts) {
    const std::regex decimal("[0-9]\\.[0-9]");
    for (const auto& row : texts)
      for (const std::string& cell : row)
        if (std::regex_search(cell, decimal))
          return true;
    return false;
  }

  zov::test_support::ScopedRegistryFolder store;
  german_texts texts;
};

TEST_F(GermanPrintout, SheetsAndTheLogicTimeStageReadAsUnderC) {
  const std::vector<std::pair<const char*, std::function<rows()>>> takes = {
      {"measured values", [] { return printed([](c_para_printer& p) { p.add_measured_values_sheet(); }); }},
      {"logic", [] { return printed([](c_para_printer& p) { p.add_logic_sheet(); }); }},
      {"overcurrent of set 2", [] { return printed([](c_para_printer& p) { p.prepare({plugin_ids::item::Overcurrent + 1}); }); }},
      {"logic routing window",
       [] {
         time_stage_sink sink;
         c_logic_routing_read read(4, sink);
         read.tick();
         return rows{sink.shown};
       }},
  };
  for (const auto& [name, take] : takes) {
    SCOPED_TRACE(name);
    const rows plain = take();
    EXPECT_TRUE(holds_a_decimal_number(plain)) << "nothing here would show a decimal separator";
    expect_the_same_under_a_comma_locale(take);
  }
}

} // namespace
} // namespace plugin_test
