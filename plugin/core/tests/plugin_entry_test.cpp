// Log-in and log-out at the module boundary: a failure on the way is reported and hands
// nothing over.

#include "plugin/core/plugin_entry.h"

#include "interfaces/c_dll_interface.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/tests/fake_exe_interface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plugin_test {
namespace {

using ::testing::HasSubstr;

class PluginEntry : public ::testing::Test {
protected:
  ~PluginEntry() override { LOG_OUT(); }

  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
};

TEST_F(PluginEntry, ALogInThatFailsIsReportedLeavesTheOutValueAndLogsNothingIn) {
  fake_exe_interface host(2);
  host.client_request_fails = true; // the device module cannot read the device version
  c_dll_interface_v00* out = nullptr;
  EXPECT_EQ(LOG_IN(&host, &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(device_module(), nullptr);
  EXPECT_EQ(c_exe_interface_holder::get_interface_v01(), nullptr);
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_THAT(port.boxes()[0].text, HasSubstr("LOG_IN"));
  EXPECT_THAT(port.boxes()[0].text, HasSubstr("no device client"));

  host.client_request_fails = false;
  EXPECT_EQ(LOG_IN(&host, &out), 1);
  EXPECT_EQ(out, static_cast<c_dll_interface_v00*>(&dll_interface()));
  EXPECT_NE(device_module(), nullptr);
}

} // namespace
} // namespace plugin_test
