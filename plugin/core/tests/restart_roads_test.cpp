// The roads that make the simulated relay restart outside parameter mode, each with the window
// that stands between the request and the wait held open for ten seconds of the relay's time,
// longer than the relay takes to go and come back: the wait still closes by itself, at its
// first tick, having seen the restart. (Leaving parameter mode with a changed system set is
// the road of the CAN device number's tests.)

#include "plugin/core/c_copy_flows.h"
#include "plugin/core/c_device_reset_steps.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_interface_ports.h"
#include "plugin/core/c_offline_file_steps.h"
#include "plugin/core/c_para_file.h"
#include "plugin/core/c_restart_watch.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"

#include "common/device_prefs/c_sw_version.h"
#include "platform/text/tests/test_support.h"
#include "plugin/core/tests/device_file_relay.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/restart_road.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plugin_test {
namespace {

constexpr int64_t HeldMs = 10000;

// "PC nach KUV" as its dialog runs it: the system set and protection set 1 of a file.
class offline_file_to_device final : public c_offline_files {
public:
  explicit offline_file_to_device(std::string path)
      : m_path(std::move(path)), m_previous(c_port<c_offline_files>::install(this)) {}
  ~offline_file_to_device() override { c_port<c_offline_files>::install(m_previous); }
  offline_file_to_device(const offline_file_to_device&) = delete;
  offline_file_to_device& operator=(const offline_file_to_device&) = delete;

  void run_device_sets_to_pc() override {}
  bool run_offline_sets_to_device() override {
    offline_file_steps::set_choice choice;
    choice.system = true;
    choice.protection[0] = true;
    return offline_file_steps::copy_file_to_device(m_path, choice) == offline_file_steps::copy_outcome::written;
  }

private:
  std::string m_path;
  c_offline_files* m_previous;
};

// The copy flows' windows: every question answered Yes, the reset request's window open until
// the relay took it and then for the reading time, the restart wait as the plug-in's.
class held_copy_windows final : public c_copy_flow_view, private c_device_reset_view {
public:
  held_copy_windows(relay_sim::manual_relay_clock& clock, reading_ui& ui, restart_waiting_dialog& wait)
      : m_clock(clock), m_ui(ui), m_wait(wait) {}

  bool confirm_warning(uint16_t, unsigned) override { return true; }
  void animate(bool, bool) override {}
  void run_set_switch(uint16_t, uint16_t) override {}
  bool run_device_reset(int32_t argument) override {
    c_device_reset_steps steps(*this);
    steps.set_reset_argument(argument);
    for (unsigned delay = steps.tick(); delay != c_device_reset_steps::NoFurtherTick; delay = steps.tick())
      m_clock.advance(delay);
    m_ui.stay_open();
    return m_taken;
  }
  void run_restart() override { m_wait.run_restart(); }

private:
  void end_reset(bool taken) override { m_taken = taken; }

  relay_sim::manual_relay_clock& m_clock;
  reading_ui& m_ui;
  restart_waiting_dialog& m_wait;
  bool m_taken = false;
};

class RestartRoads : public ::testing::Test {
protected:
  // The transfers of the offline file need the relay's whole client; its check of the file's
  // version, the installation's supported versions.
  RestartRoads() {
    relay.host.client = &relay.relay_client;
    c_sw_version::write_supported_versions();
  }

  // The relay's system set changed in a saved session, after which it restarts and is back.
  void change_system_set() {
    constexpr int32_t user = plugin_ids::SessionUser, parameter = 311;
    int32_t ok = 0, valid = 0, type = 0, value = 0, minimum = 0, maximum = 0, written = 0, corrected = 0;
    uint16_t factor = 0;
    auto& client = relay.relay_client;
    ASSERT_EQ(client.read_parameter_info(parameter, 1, 1, &valid, &type, &value, &minimum, &maximum, &factor),
              rpc_result::done);
    ASSERT_EQ(client.begin_edit(1, user, &ok), rpc_result::done);
    ASSERT_EQ(client.write_parameter(user, parameter, 1, value == minimum ? maximum : minimum, &written, &corrected),
              rpc_result::done);
    ASSERT_EQ(written, 1);
    ASSERT_EQ(client.finish_edit(rpc_save, user, &ok), rpc_result::done);
    relay.clock.advance(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms);
  }

  device_file_relay relay;
  german_texts texts;
  pumped_restart_ticker ticker;
  reading_ui ui{relay.clock, HeldMs, ticker};
  restart_waiting_dialog wait{relay.clock};
};

TEST_F(RestartRoads, TheSystemSetOfAnOfflineFileWrittenToTheRelay) {
  zov::test::TempFolder pc;
  const std::string file = pc / "anlage.kuv";
  ASSERT_EQ(offline_file_steps::copy_device_to_file(file), offline_file_steps::save_outcome::saved);
  change_system_set(); // so that the file's system set changes the relay's
  const offline_file_to_device road{file};
  dll_interface().copy_offline_sets_to_device();
  EXPECT_EQ(ui.box_texts(), (std::vector<std::string>{"Systemparametersatz überschreiben? (System startet neu hoch!)",
                                                      "Aktiven Schutzparameter überschreiben?",
                                                      "Parametersatz erfolgreich kopiert"}));
  EXPECT_EQ(wait.ends, std::vector<bool>{true}) << "the wait closed by itself, the restart seen";
  EXPECT_EQ(wait.ticks, 1) << "the relay had gone and come back while the message was read";
}

TEST_F(RestartRoads, TheSystemSetOrAllSetsLoadedFromThePc) {
  for (const int kind : {0, copy_flows::AllSetsKind}) {
    SCOPED_TRACE(kind == 0 ? "the system set" : "all sets");
    zov::test::TempFolder pc;
    const std::string file = pc / "parameter.crc";
    ui.script().answer_path(file);
    held_copy_windows windows{relay.clock, ui, wait};
    copy_flows::save_sets_to_pc(windows, kind);
    ui.script().answer_path(file);
    wait.ends.clear();
    copy_flows::load_sets_from_pc(windows, kind);
    EXPECT_EQ(wait.ends, std::vector<bool>{true}) << "the wait closed by itself, the restart seen";
    EXPECT_EQ(wait.ticks, 1) << "the relay had gone and come back while the reset's window stood";
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{});
  }
}

} // namespace
} // namespace plugin_test
