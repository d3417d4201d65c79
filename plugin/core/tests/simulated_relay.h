#pragma once
// A simulated model T relay (software 3.0.2, German texts) in the test's own process, on a
// clock that stands until the test moves it, its flash disk in a temporary folder. A host of
// version 2 lends it to the plug-in: through a client that counts what the windows' data asks
// (SimulatedRelayTest), or through the relay's own client for writes in an edit session
// (SimulatedRelayEditTest).

#include "platform/text/tests/test_support.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "standins/relay_sim/bus_description.h"
#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/relay_clock.h"
#include "standins/relay_sim/relay_device.h"

#include <gtest/gtest.h>

#include <memory>

namespace plugin_test {

// Passes the operations of the windows' data on to another client, counting the texts and
// parameter descriptions asked for, and the measured values.
class counting_rpc_kuv final : public refusing_rpc_kuv {
public:
  explicit counting_rpc_kuv(dt_rpc_kuv& inner) : m_inner(inner) {}

  int text_calls = 0;
  int measured_calls = 0; // measured values, their names and their value texts

  int32_t get_measured_value(int32_t index, int32_t mode, dt_kuv_measured_value* value) override {
    ++measured_calls;
    return m_inner.get_measured_value(index, mode, value);
  }
  int32_t get_measured_name_text(int32_t index, char* buffer, uint16_t length) override {
    ++measured_calls;
    return m_inner.get_measured_name_text(index, buffer, length);
  }
  int32_t get_measured_value_text(int32_t index, int32_t mode, char* buffer, uint16_t length) override {
    ++measured_calls;
    return m_inner.get_measured_value_text(index, mode, buffer, length);
  }
  int32_t get_date_time(dt_kuv_clock* clock) override { return m_inner.get_date_time(clock); }
  int32_t get_device_info(uint32_t* device_type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* second_ss, uint16_t* second_major, uint16_t* second_minor,
                          uint16_t* second_bugfix) override {
    return m_inner.get_device_info(device_type, language, ss, major, minor, bugfix, second_ss, second_major,
                                   second_minor, second_bugfix);
  }
  int32_t get_hardware_type(int32_t* type, uint16_t* word1, uint16_t* word2, uint16_t* word3,
                            uint16_t* word4) override {
    return m_inner.get_hardware_type(type, word1, word2, word3, word4);
  }
  int32_t get_software_type(int32_t* type) override { return m_inner.get_software_type(type); }
  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    ++text_calls;
    return m_inner.read_parameter_info(code, set, element, valid, type, value, minimum, maximum, factor);
  }
  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    ++text_calls;
    return m_inner.get_parameter_choice_text(type, selector, value, buffer, length);
  }
  int32_t get_parameter_unit_text(int32_t code, char* buffer, uint16_t length) override {
    ++text_calls;
    return m_inner.get_parameter_unit_text(code, buffer, length);
  }
  int32_t get_event_count(uint16_t kind, uint16_t* last, uint16_t* count) override {
    return m_inner.get_event_count(kind, last, count);
  }
  int32_t read_event(uint16_t kind, uint16_t record, uint16_t* entry_number, uint16_t* fault_number,
                     dt_kuv_time_stamp* time, char* module, char* code, char* information, uint16_t length,
                     int32_t* record_valid) override {
    return m_inner.read_event(kind, record, entry_number, fault_number, time, module, code, information, length,
                              record_valid);
  }
  int32_t read_status_block(uint32_t* states) override { return m_inner.read_status_block(states); }
  int32_t get_status_item_text(uint16_t index, char* buffer, uint16_t length) override {
    ++text_calls;
    return m_inner.get_status_item_text(index, buffer, length);
  }
  int32_t read_relay_states(uint32_t* states) override { return m_inner.read_relay_states(states); }
  int32_t read_info_block(uint32_t* states) override { return m_inner.read_info_block(states); }
  int32_t get_info_text(uint16_t number, char* buffer, uint16_t length) override {
    ++text_calls;
    return m_inner.get_info_text(number, buffer, length);
  }

private:
  dt_rpc_kuv& m_inner;
};

inline relay_sim::relay_description simulated_t_relay() {
  relay_sim::relay_description relay;
  relay.row = {606, 607, 602, 603};
  relay.profile = &relay_sim::default_profile();
  relay.device_type = 6;
  relay.software_words = {0, 3, 0, 2, 0, 3, 0, 2};
  relay.language = 2;
  return relay;
}

// A simulated T relay in a folder of its own and the relay's own client, for a fixture that
// is made on another base (made before a client that passes its calls on, or a host).
struct relay_parts {
  zov::test::TempFolder folder;
  relay_sim::manual_relay_clock clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
  std::unique_ptr<relay_sim::relay_device> relay =
      std::make_unique<relay_sim::relay_device>(simulated_t_relay(), clock, folder.path());
  dt_rpc_kuv_relay relay_client{relay.get()};
};

// The relay and its own client, lent to no host yet.
class SimulatedRelayBase : public ::testing::Test {
protected:
  /// Sets the relay's clock to a device time (milliseconds since 1 January 1980).
  void set_device_time(int64_t device_ms) {
    clock.set(device_ms + relay_sim::device_epoch_days * relay_sim::ms_per_day);
  }
  /// Restarts the relay: it is silent for restart_silent_ms, then busy for restart_booting_ms.
  void restart_relay() { relay_client.request_restart(rpc_restart::device); }

  zov::test::TempFolder folder;
  relay_sim::manual_relay_clock clock{
      (relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day) + 9 * relay_sim::ms_per_hour};
  relay_sim::relay_description description = simulated_t_relay();
  std::unique_ptr<relay_sim::relay_device> relay =
      std::make_unique<relay_sim::relay_device>(description, clock, folder.path());
  dt_rpc_kuv_relay relay_client{relay.get()};
};

class SimulatedRelayTest : public SimulatedRelayBase {
protected:
  counting_rpc_kuv client{relay_client};
  attached_host attached{&client};
};

class SimulatedRelayEditTest : public SimulatedRelayBase {
protected:
  // Opens the edit session that the plug-in's writes go into.
  void begin_edit() {
    int32_t ok = 0;
    ASSERT_EQ(relay_client.begin_edit(1, plugin_ids::SessionUser, &ok), rpc_result::done);
    ASSERT_EQ(ok, 1);
  }

  attached_host attached{&relay_client};
  fake_exe_interface& host = attached.host;
};

} // namespace plugin_test
