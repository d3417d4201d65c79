// The change of the relay's CAN device number: only in parameter mode, through the bus scan
// library's choice, into parameter 393; the current identifiers follow only once the relay
// took the number. The scan libraries are fixtures that answer a fixed choice.

#include "plugin/core/c_can_number.h"

#include "common/device_prefs/c_can_id_table.h"
#include "interfaces/c_dll_interface.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/tests/string_table_port.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/tests/scripted_parameter_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plugin_test {
namespace {

std::string fixture(const char* name) {
  return std::string(ZOV_SCAN_FIXTURES) + "/" + name;
}

class CanNumber : public ScriptedDeviceTest {
protected:
  CanNumber() {
    c_plugin_resources::set(&language, nullptr);
    c_dll_interface_v00* out = nullptr;
    EXPECT_EQ(LOG_IN(&host, &out), 1);
    device_module()->set_parameter_mode(1);
    device.info = {1, 2, 1, 1, 16, 1};
    EXPECT_EQ(c_can_id_table().store(2), 1); // the relay is on row 3 now
    ui.clear();
  }
  ~CanNumber() override {
    LOG_OUT();
    c_plugin_resources::set(nullptr, nullptr);
  }

  static int current_row() { return c_can_id_table().find_current(); }
  // The plug-in's texts are current while it works, as open_item makes them.
  static int change(const char* name) {
    const c_res_scope plugin_texts;
    return c_can_number(plugin_state(), device_module(), fixture(name)).change();
  }

  zov::ScriptedUiPort ui;
  zov::ScopedUiPort installed{ui};
  zov::test_support::StringTablePort resources;
  zov::test_support::StringTableSet language{
      {57617, "New CAN device number"}, {57618, "Search"}, {57619, "Stop search"}, {20210, "Close"},
      {57620, "Only in parameter mode."}, {57628, "Changed."}, {57629, "Change failed."},
  };
};

TEST_F(CanNumber, TheChosenRowGoesToParameter393AsItsNumber) {
  std::string folder = (std::filesystem::temp_directory_path() / "zov-scan-texts-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string texts_file = folder + "/texts.txt";
  ASSERT_EQ(setenv("ZOV_SCAN_FIXTURE_TEXTS", texts_file.c_str(), 1), 0);
  EXPECT_EQ(change("row0"), 1);
  unsetenv("ZOV_SCAN_FIXTURE_TEXTS");
  ASSERT_EQ(device.writes.size(), 1u);
  EXPECT_EQ(device.writes[0].code, 393);
  EXPECT_EQ(device.writes[0].element, 0);
  EXPECT_EQ(device.writes[0].value, 1);
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Changed."});
  EXPECT_EQ(plugin_state().restart_needed, 1);
  EXPECT_EQ(current_row(), 1) << "the identifiers follow the relay to its new row";
  std::stringstream given;
  given << std::ifstream(texts_file).rdbuf();
  EXPECT_EQ(given.str(), "0=New CAN device number\n1=Search\n2=Stop search\n4=Close\n");
  std::filesystem::remove_all(folder);
}

TEST_F(CanNumber, ARefusedNumberKeepsTheIdentifiers) {
  device.write_accepted = 0;
  EXPECT_EQ(change("row0"), 0);
  EXPECT_EQ(device.writes.size(), 1u);
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Change failed."});
  EXPECT_EQ(plugin_state().restart_needed, 0);
  EXPECT_EQ(current_row(), 3);
}

// No choice, a choice outside the rows or no library: nothing is written and nothing said.
TEST_F(CanNumber, WithoutAValidChoiceNothingIsWritten) {
  for (const char* name : {"cancelled", "minus_one", "row16", "missing"}) {
    EXPECT_EQ(change(name), 0) << name;
    EXPECT_TRUE(device.writes.empty()) << name;
    EXPECT_TRUE(ui.boxes().empty()) << name;
    EXPECT_EQ(current_row(), 3) << name;
  }
}

TEST_F(CanNumber, OutsideParameterModeItOnlySaysSo) {
  device_module()->set_parameter_mode(0);
  EXPECT_EQ(change("row0"), 0);
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Only in parameter mode."});
  EXPECT_TRUE(device.writes.empty());
}

} // namespace
} // namespace plugin_test
