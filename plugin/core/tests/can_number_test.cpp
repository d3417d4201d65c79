// The change of the relay's CAN device number: only in parameter mode, through the bus scan
// library's choice, into parameter 393 of the relay's edit session; the current identifiers
// and the bus scan's slots follow only once the relay saved that session, and stay as they
// were when it is discarded. The scan libraries are fixtures that answer a fixed choice.

#include "plugin/core/c_can_number.h"
#include "plugin/core/c_restart_watch.h"

#include "common/device_prefs/c_can_id_table.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "interfaces/c_dll_interface.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/tests/string_table_port.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_interface_ports.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/restart_road.h"
#include "plugin/core/tests/scripted_parameter_device.h"
#include "platform/text/tests/test_support.h"
#include "standins/relay_sim/bus_description.h"
#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/relay_bus.h"
#include "standins/relay_sim/relay_clock.h"
#include "standins/relay_sim/relay_device.h"
#include "standins/relay_sim/sim_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <type_traits>

namespace plugin_test {
namespace {

std::string fixture(const char* name) {
  return std::string(ZOV_SCAN_FIXTURES) + "/" + name;
}

// The bus scan's stored slots: the states and the chosen slot ("<none>" when missing).
struct scan_slots {
  std::string states;
  std::string chosen;
  bool operator==(const scan_slots&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const scan_slots& slots) {
    return out << '"' << slots.states << "\" chosen " << slots.chosen;
  }
};

// A stored value of the Prefs key as text; "<none>" when it is missing.
template <class Value>
std::string stored(const char* name) {
  CRegistry key(HKEY_LOCAL_MACHINE);
  Value value{};
  const bool found = key.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path) && key.Read(name, value);
  key.Close();
  if (!found)
    return "<none>";
  if constexpr (std::is_same_v<Value, int>)
    return std::to_string(value);
  else
    return value;
}

scan_slots stored_scan_slots() {
  return {stored<CString>(prefs::kuv_buttons), stored<int>(prefs::kuv_buttons_nr)};
}

// What the bus scan shows under a slot: "<label>|<version label>".
std::string stored_slot_texts(int slot) {
  return stored<CString>(("Geraet " + std::to_string(slot)).c_str()) + "|" +
         stored<CString>(("VerGeraet " + std::to_string(slot)).c_str());
}

void store_slot_texts(int slot, const char* label, const char* version) {
  CRegistry key(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(key.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(key.Write(("Geraet " + std::to_string(slot)).c_str(), label));
  ASSERT_TRUE(key.Write(("VerGeraet " + std::to_string(slot)).c_str(), version));
  key.Close();
}

void store_scan_slots(const char* states, int chosen) {
  CRegistry key(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(key.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(key.Write(prefs::kuv_buttons, states));
  ASSERT_TRUE(key.Write(prefs::kuv_buttons_nr, chosen));
  key.Close();
}

// The parameter-mode dialog, leaving with the outcome the test sets.
class leaving_dialog final : public c_mode_dialogs {
public:
  c_param_mode_outcome outcome;
  c_param_mode_outcome run_parameter_mode(bool, uint16_t) override { return outcome; }
  void run_restart() override {}
};

class CanNumber : public ScriptedDeviceTest {
protected:
  CanNumber() {
    c_plugin_resources::set(&language, nullptr);
    c_dll_interface_v00* out = nullptr;
    EXPECT_EQ(LOG_IN(&host, &out), 1);
    device_module()->set_parameter_mode(1);
    device.info = {1, 2, 1, 1, 16, 1};
    EXPECT_EQ(c_can_id_table().store(2), 1); // the relay is on row 3 now
    store_scan_slots(RelayOnRow3.states.c_str(), 2);
    ui.clear();
  }
  ~CanNumber() override {
    LOG_OUT();
    c_plugin_resources::set(nullptr, nullptr);
  }

  static int current_row() { return c_can_id_table().find_current(); }
  inline static const scan_slots RelayOnRow3{"--x-------------", "2"};
  inline static const scan_slots RelayOnRow1{"x---------------", "0"};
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
      {59080, "Entered; taken when saved."},
  };
};

TEST_F(CanNumber, TheChosenRowGoesToParameter393AsItsNumberAndWaitsForTheSave) {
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
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Entered; taken when saved."});
  EXPECT_EQ(plugin_state().restart_needed, 1);
  EXPECT_EQ(current_row(), 3) << "the relay runs on row 3 until it saved the number";
  EXPECT_EQ(stored_scan_slots(), RelayOnRow3) << "the bus scan shows the relay where it runs";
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
  EXPECT_EQ(stored_scan_slots(), RelayOnRow3);
  EXPECT_FALSE(plugin_state().pending_can_number);
}

// How the relay's edit session ends decides where the relay runs: only a saved session moves
// the identifiers and the bus scan's slots to the new row, the relay's label (renumbered) and
// version with it, so the next connect finds the relay wherever it is and the bus scan names
// it there as the scan before did.
TEST_F(CanNumber, TheIdentifiersFollowTheNumberOnlyWhenTheRelaySavedIt) {
  leaving_dialog dialog;
  c_mode_dialogs* previous = c_port<c_mode_dialogs>::install(&dialog);
  const std::vector<std::string> on_row3 = {"1:|", "3: T|3.0.2"};
  const std::vector<std::string> on_row1 = {"1: T|3.0.2", "3:|"};
  const struct {
    const char* what;
    std::vector<c_param_mode_outcome> leaves; // empty: the relay ends parameter mode by itself
    int row;
    scan_slots slots;
    const std::vector<std::string>& texts; // of slots 0 and 2
    std::vector<std::string> boxes;
  } cases[] = {
      {"left saving", {{true, true, true}}, 1, RelayOnRow1, on_row1, {"Changed."}},
      {"left with No", {{true, false, true}}, 3, RelayOnRow3, on_row3, {}},
      {"a leave cancelled before the relay saved, then left with No", {{false, true, false}, {true, false, true}}, 3,
       RelayOnRow3, on_row3, {}},
      {"the leave cancelled, then left saving", {{false, false, false}, {true, true, true}}, 1, RelayOnRow1, on_row1,
       {"Changed."}},
      {"the relay ended parameter mode", {}, 3, RelayOnRow3, on_row3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c_can_id_table().store(2), 1);
    store_scan_slots(RelayOnRow3.states.c_str(), 2);
    store_slot_texts(0, "1:", "");
    store_slot_texts(2, "3: T", "3.0.2");
    dialog.outcome = {true, false, false};
    ASSERT_EQ(dll_interface().parameter_mode_dialog(1, 0, nullptr), 1);
    ASSERT_EQ(change("row0"), 1);
    EXPECT_EQ(current_row(), 3);
    ui.clear();
    for (const c_param_mode_outcome& leave : c.leaves) {
      dialog.outcome = leave;
      int32_t save = 0;
      dll_interface().parameter_mode_dialog(0, 0, &save);
    }
    if (c.leaves.empty())
      dll_interface().end_parameter_mode();
    EXPECT_EQ(device_module()->get_mode_flag(), 0);
    EXPECT_EQ(current_row(), c.row);
    EXPECT_EQ(stored_scan_slots(), c.slots);
    EXPECT_EQ((std::vector<std::string>{stored_slot_texts(0), stored_slot_texts(2)}), c.texts);
    EXPECT_EQ(ui.box_texts(), c.boxes);
    EXPECT_FALSE(plugin_state().pending_can_number);
  }
  c_port<c_mode_dialogs>::install(previous);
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


// The parameter-mode dialog of the relay: leaving, it ends the relay's edit session as the user
// chose (saved or not) and answers that the session is closed.
class relay_leaving_dialog final : public c_mode_dialogs {
public:
  explicit relay_leaving_dialog(dt_rpc_kuv& relay) : m_relay(relay) {}
  bool save = false;
  c_param_mode_outcome run_parameter_mode(bool enter, uint16_t set) override {
    int32_t ok = 0;
    // A session opened for protection set 1 holds the system set too.
    if (enter)
      return {m_relay.begin_edit(set == 0 ? 1 : set, plugin_ids::SessionUser, &ok) == rpc_result::done && ok == 1,
              false, false};
    m_relay.finish_edit(save ? rpc_save : 0, plugin_ids::SessionUser, &ok);
    return {true, save, ok == 1};
  }
  void run_restart() override {}

private:
  dt_rpc_kuv& m_relay;
};

// A simulated relay on row 7 of the bus, the plug-in logged in to it: after a change of its
// number the next connect (the stored identifiers asked on the bus) reaches the relay at once,
// on its old row when the change was left without saving, on the new one when it was saved.
TEST(CanNumberOnTheBus, TheNextConnectFindsTheRelayWhereItRuns) {
  const c_can_id_table table;
  const c_can_id_row row_7 = table.row(6);
  const c_can_id_row row_9 = table.row(8); // the "row8" library's choice
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "left saving" : "left with No");
    zov::test::TempFolder folder;
    zov::test::write_file(folder / "bus.txt", "relay " + std::to_string(row_7.kuv_transmit) + " " +
                                                  std::to_string(row_7.kuv_receive) + " " +
                                                  std::to_string(row_7.ffs_transmit) + " " +
                                                  std::to_string(row_7.ffs_receive) + "\n");
    const zov::test::ScopedEnv bus_file{relay_sim::bus_variable, folder / "bus.txt"};
    const zov::test::ScopedEnv relay_folders{relay_sim::folder_variable, folder.path()};
    relay_sim::manual_relay_clock clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
    relay_sim::relay_bus bus{"RPC_KUV_002", clock};
    relay_sim::relay_device* relay = bus.kuv_relay(row_7.kuv_transmit, row_7.kuv_receive);
    ASSERT_NE(relay, nullptr);
    dt_rpc_kuv_relay client{relay};
    attached_host attached{&client};
    zov::ScriptedUiPort ui;
    const zov::ScopedUiPort installed{ui};
    ASSERT_EQ(table.store(6), 1);
    store_scan_slots("------x---------", 6);
    c_dll_interface_v00* out = nullptr;
    ASSERT_EQ(LOG_IN(&attached.host, &out), 1);
    relay_leaving_dialog dialog{client};
    c_mode_dialogs* previous = c_port<c_mode_dialogs>::install(&dialog);

    ASSERT_EQ(dll_interface().parameter_mode_dialog(1, 0, nullptr), 1);
    EXPECT_EQ(c_can_number(plugin_state(), device_module(), fixture("row8")).change(), 1);
    dialog.save = saved;
    int32_t save = 0;
    EXPECT_EQ(dll_interface().parameter_mode_dialog(0, 0, &save), 1);
    EXPECT_EQ(save, saved ? 1 : 0);

    const c_can_id_row& stored = table.row(table.find_current() - 1);
    const c_can_id_row& expected = saved ? row_9 : row_7;
    EXPECT_EQ(stored.kuv_transmit, expected.kuv_transmit);
    EXPECT_EQ(bus.kuv_relay(stored.kuv_transmit, stored.kuv_receive), relay) << "the relay answers there";
    EXPECT_EQ(stored_scan_slots(), (scan_slots{saved ? "--------x-------" : "------x---------", saved ? "8" : "6"}));
    c_port<c_mode_dialogs>::install(previous);
    LOG_OUT();
  }
}

std::string bus_line(const c_can_id_row& row) {
  return "relay " + std::to_string(row.kuv_transmit) + " " + std::to_string(row.kuv_receive) + " " +
         std::to_string(row.ffs_transmit) + " " + std::to_string(row.ffs_receive) + "\n";
}

// A simulated relay on the bus takes another CAN device number in a session left saving: the
// restart wait that follows closes by itself a tick after the relay stopped answering on its
// old identifiers, however long the person took to read the message before it, and the
// program's next connect (on the identifiers now stored) finds the relay at its new number.
TEST(CanNumberOnTheBus, TheRestartWaitClosesByItselfAndTheReconnectFindsTheRelayOnItsNewSlot) {
  const c_can_id_table table;
  const struct {
    int slot;
    const char* choice; // the bus scan library that chooses the new slot
    int new_slot;
    int64_t reading_ms; // how long each message box stays open
  } cases[] = {
      {4, "row8", 9, 0}, {4, "row8", 9, 10000}, {9, "row0", 1, 0}, {9, "row0", 1, 10000}, {1, "row8", 9, 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " -> " + std::to_string(c.new_slot) + ", boxes read for " +
                 std::to_string(c.reading_ms) + " ms");
    zov::test::TempFolder folder;
    zov::test::write_file(folder / "bus.txt", bus_line(table.row(c.slot - 1)));
    const zov::test::ScopedEnv bus_file{relay_sim::bus_variable, folder / "bus.txt"};
    const zov::test::ScopedEnv relay_folders{relay_sim::folder_variable, folder.path()};
    relay_sim::manual_relay_clock clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
    relay_sim::relay_bus bus{"RPC_KUV_002", clock};
    const c_can_id_row& old_row = table.row(c.slot - 1);
    dt_rpc_kuv_relay client{bus.kuv_relay(old_row.kuv_transmit, old_row.kuv_receive)};
    attached_host attached{&client};
    german_texts texts;
    pumped_restart_ticker ticker;
    reading_ui ui{clock, c.reading_ms, ticker};
    ASSERT_EQ(table.store(c.slot - 1), 1);
    std::string states(16, '-');
    states[c.slot - 1] = 'x';
    store_scan_slots(states.c_str(), c.slot - 1);
    c_dll_interface_v00* out = nullptr;
    ASSERT_EQ(LOG_IN(&attached.host, &out), 1);
    restart_waiting_dialog dialog{clock};

    ASSERT_EQ(dll_interface().parameter_mode_dialog(1, 0, nullptr), 1);
    EXPECT_EQ(c_can_number(plugin_state(), device_module(), fixture(c.choice)).change(), 1);
    int32_t save = 0;
    EXPECT_EQ(dll_interface().parameter_mode_dialog(0, 0, &save), 1);
    EXPECT_EQ(save, 1);
    EXPECT_EQ(dialog.ends, std::vector<bool>{true}) << "the wait closed by itself, the restart seen";
    EXPECT_LE(dialog.ticks, 2) << "one tick after the relay stopped answering";
    EXPECT_EQ(ui.box_texts(), (std::vector<std::string>{"Die neue CAN-Gerätenummer ist eingetragen. Das Gerät übernimmt sie erst, wenn die "
                                                        "Änderungen beim Verlassen des Parametriermodus gespeichert werden.",
                                                        "Sie haben Systemparametersatz geändert.\nSollen diese Änderungen nun "
                                                        "gespeichert werden?",
                                                        "Das Ändern der CAN Geräte Nummer war erfolgreich"}));

    // The next connect, as the program makes it: a client on the identifiers now stored.
    EXPECT_EQ(table.find_current(), c.new_slot);
    const c_can_id_row& stored = table.row(table.find_current() - 1);
    clock.advance(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms);
    dt_rpc_kuv_relay reconnected{bus.kuv_relay(stored.kuv_transmit, stored.kuv_receive)};
    int32_t valid = 0, type = 0, number = 0, minimum = 0, maximum = 0;
    uint16_t factor = 0;
    ASSERT_EQ(reconnected.read_parameter_info(393, 0, 0, &valid, &type, &number, &minimum, &maximum, &factor),
              rpc_result::done)
        << "the relay answers on its new slot";
    EXPECT_EQ(number, c.new_slot) << "and names it as its number";
    LOG_OUT();
  }
}

} // namespace
} // namespace plugin_test
