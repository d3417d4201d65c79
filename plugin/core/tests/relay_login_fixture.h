#pragma once
// A fixture for tests of what the plug-in shows of a connected relay: a fresh registry store,
// the plug-in's string table in German as its language resources (read from its source
// data/language/Halvane_DLL.tsv; the directory comes from the build as ZOV_LANGUAGE_DATA_DIR),
// and a log-in with a host whose device client tells its software version and hardware type.

#include "platform/core/tests/string_table_port.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/core/tests/identity_rpc_kuv.h"
#include "tools/stringgen/string_source.h"

#include <gtest/gtest.h>

#include <string>

namespace plugin_test {

inline zov::test_support::StringTableSet german_plugin_strings() {
  const zov::stringgen::StringSource source =
      zov::stringgen::read_string_source(std::string(ZOV_LANGUAGE_DATA_DIR) + "/Halvane_DLL.tsv");
  for (const std::string& error : source.errors)
    ADD_FAILURE() << "Halvane_DLL.tsv: " << error;
  zov::test_support::StringTableSet table;
  for (const zov::stringgen::StringRow& row : source.rows)
    table.strings[row.id] = row.german;
  return table;
}

class RelayLoginTest : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    c_plugin_resources::set(&german, nullptr);
    host.client = &client;
  }
  void TearDown() override {
    LOG_OUT();
    c_plugin_resources::set(nullptr, nullptr);
    plugin_state() = {};
    RegistryFolderTest::TearDown();
  }

  // Logs in with a relay of that software version (read by the device module at log-in).
  void log_in(dt_sw_version version) {
    client.version = version;
    c_dll_interface_v00* out = nullptr;
    ASSERT_EQ(LOG_IN(&host, &out), 1);
  }

  zov::test_support::StringTablePort resources;
  zov::test_support::StringTableSet german = german_plugin_strings();
  identity_rpc_kuv client;
  fake_exe_interface host{2};
};

} // namespace plugin_test
