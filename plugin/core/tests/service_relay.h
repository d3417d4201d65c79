#pragma once
// A simulated model T relay (as in plugin/core/tests/simulated_relay.h, on a clock that stands
// until the test moves it) lent to the plug-in with both its clients: a device client that
// passes the clock, reset and parameter calls on to the relay and counts the resets, and the
// flash-file client of its flash disk. The plug-in is logged in, so the device module exists;
// parameter mode is the test's to switch.

#include "interfaces/c_exe_interface.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/core/tests/simulated_relay.h"
#include "standins/relay_sim/dt_rpc_ffs_relay.h"
#include "standins/relay_sim/sim_folders.h"

#include <optional>
#include <string>

namespace plugin_test {

// The relay's client, with the reset answer replaceable and the resets counted.
class service_rpc_kuv final : public refusing_rpc_kuv {
public:
  explicit service_rpc_kuv(dt_rpc_kuv& inner) : m_inner(inner) {}

  int resets = 0;
  std::optional<int32_t> reset_result; // answered instead of the relay's, done flag 0

  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* s_ss, uint16_t* s_major, uint16_t* s_minor,
                          uint16_t* s_bugfix) override {
    return m_inner.get_device_info(type, language, ss, major, minor, bugfix, s_ss, s_major, s_minor, s_bugfix);
  }
  int32_t get_date_time(dt_kuv_clock* clock) override { return m_inner.get_date_time(clock); }
  int32_t device_service_15(int32_t a, int32_t b, int32_t c) override { return m_inner.device_service_15(a, b, c); }
  int32_t execute_reset(int32_t function, int32_t* done) override {
    ++resets;
    if (reset_result) {
      *done = 0;
      return *reset_result;
    }
    return m_inner.execute_reset(function, done);
  }
  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    return m_inner.read_parameter_info(code, set, element, valid, type, value, minimum, maximum, factor);
  }
  int32_t write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value, int32_t* written,
                          int32_t* corrected) override {
    return m_inner.write_parameter(user, code, element, value, written, corrected);
  }

private:
  dt_rpc_kuv& m_inner;
};

// A host of version 2 that lends both clients.
class service_host final : public c_exe_interface_v02 {
public:
  int get_version() override { return 2; }
  dt_rpc_kuv* get_rpc_kuv() override { return client; }
  void set_status_text(const char*) override {}
  void set_progress(int16_t value) override { progress.push_back(value); }
  void wait_cursor(int begin) override { wait_cursor_calls.push_back(begin); }
  dt_comm_mutex* get_comm_mutex() override { return &mutex; }
  int check_password(const char*) override { return accepts_password; }
  int is_parameter_mode() override { return 0; }
  dt_rpc_ffs* get_rpc_ffs() override { return ffs; }

  int accepts_password = 0; // what check_password answers
  dt_rpc_kuv* client = nullptr;
  dt_rpc_ffs* ffs = nullptr;
  fake_comm_mutex mutex;
  std::vector<int16_t> progress;
  std::vector<int> wait_cursor_calls;
};

// The relay and its clients lent to the logged-in plug-in for the length of a test.
struct service_relay {
  service_relay() {
    host.client = &client;
    host.ffs = &ffs;
    c_dll_interface_v00* out = nullptr;
    EXPECT_EQ(LOG_IN(&host, &out), 1);
    c_comm_lock::forget_mutex();
    plugin_state() = c_plugin_state{};
    set_device_configuration(plugin_state());
  }
  ~service_relay() {
    LOG_OUT();
    c_comm_lock::forget_mutex();
    plugin_state() = c_plugin_state{};
  }
  service_relay(const service_relay&) = delete;
  service_relay& operator=(const service_relay&) = delete;

  void set_parameter_mode(bool on) { device_module()->set_parameter_mode(on ? 1 : 0); }
  // Opens the relay's edit session, into which the plug-in's writes go.
  void begin_edit() {
    int32_t ok = 0;
    EXPECT_EQ(relay_client.begin_edit(1, plugin_ids::SessionUser, &ok), rpc_result::done);
    EXPECT_EQ(ok, 1);
  }
  std::string flash_path(const std::string& file) const {
    return folder.path() + "/" + relay_sim::flash_subfolder + "/PARAMS/" + file;
  }

  zov::test::TempFolder folder;
  relay_sim::manual_relay_clock clock{
      (relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day) + 9 * relay_sim::ms_per_hour};
  std::unique_ptr<relay_sim::relay_device> relay =
      std::make_unique<relay_sim::relay_device>(simulated_t_relay(), clock, folder.path());
  dt_rpc_kuv_relay relay_client{relay.get()};
  service_rpc_kuv client{relay_client};
  dt_rpc_ffs_relay ffs{folder.path() + "/" + relay_sim::flash_subfolder};
  service_host host;
};

} // namespace plugin_test
