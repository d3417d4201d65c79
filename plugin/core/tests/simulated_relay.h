#pragma once
// A simulated model T relay (software 3.0.2, German texts) in the test's process, lent as the
// device client by a logged-in host of version 2. Its flash disk lies in a temporary folder
// and its clock stands still, so every run sees the same relay.

#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "platform/text/tests/test_support.h"
#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/relay_clock.h"
#include "standins/relay_sim/relay_device.h"

#include <gtest/gtest.h>

namespace plugin_test {

inline relay_sim::relay_description simulated_t_relay() {
  relay_sim::relay_description description;
  description.row = {606, 607, 602, 603};
  description.profile = &relay_sim::default_profile();
  description.device_type = 6;
  description.software_words = {0, 3, 0, 2, 0, 3, 0, 2};
  description.language = 2;
  return description;
}

class SimulatedRelayTest : public ::testing::Test {
protected:
  SimulatedRelayTest() {
    host.client = &client;
    c_exe_interface_holder::attach(&host);
    plugin_state() = c_plugin_state{};
  }
  ~SimulatedRelayTest() override {
    c_exe_interface_holder::forget();
    plugin_state() = c_plugin_state{};
  }

  // Opens the edit session that the plug-in's writes go into.
  void begin_edit() {
    int32_t ok = 0;
    ASSERT_EQ(client.begin_edit(1, plugin_user_code, &ok), rpc_result::done);
    ASSERT_EQ(ok, 1);
  }

  zov::test::TempFolder relay_folder;
  relay_sim::manual_relay_clock clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
  relay_sim::relay_device relay{simulated_t_relay(), clock, relay_folder.path()};
  dt_rpc_kuv_relay client{&relay};
  fake_exe_interface host{2};
};

} // namespace plugin_test
