// The digital input and signal relay parameter trees without a user interface: the list rows
// of the inputs, the labels that line up, the relay slots by software version, the routing
// dialog's preset and what its OK writes, and reading and writing a routing on a simulated
// relay.

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/c_logik_funktion.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/dig_io_settings.h"
#include "plugin/core/led_routing.h"
#include "plugin/core/pc_parameter_engine.h"
#include "platform/loader/module_path.h"
#include "plugin/core/relais_settings.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/routing_texts.h"
#include "plugin/core/tests/silencing_rpc_kuv.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/core/tests/text_device.h"
#include "plugin/core/tests/text_language_preference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

TEST(DigitalInputRows, SeparatorsStandBeforeDi19AndDi23AndOpenNothing) {
  struct row_case {
    int row;
    std::optional<int> input;
  };
  const row_case cases[] = {{0, 0},  {17, 17}, {18, std::nullopt}, {19, 18}, {22, 21}, {23, std::nullopt},
                            {24, 22}, {27, 25}, {28, std::nullopt}, {-1, std::nullopt}};
  for (const row_case& c : cases) {
    EXPECT_EQ(dig_io::input_of_row(c.row, 26), c.input) << "row " << c.row;
    if (c.input) {
      EXPECT_EQ(dig_io::row_of_input(*c.input), c.row) << "input " << *c.input;
    }
  }
  EXPECT_EQ(dig_io::row_count(26), 28);
  EXPECT_EQ(dig_io::row_count(0), 0);
  EXPECT_EQ(dig_io::input_of_row(20, 19), std::nullopt) << "beyond the relay's inputs";
}

TEST(DigitalInputLabels, OneAndTwoDigitNumbersLineUp) {
  german_texts texts;
  const dig_io::input_texts settings{"", "aktiv 1", "20 ms"};
  const std::string di9 = dig_io::input_label(8, settings);
  const std::string di10 = dig_io::input_label(9, settings);
  // A digit is as wide as two blanks in the tree's font: four blanks after one digit, two after
  // two (the tree view checks the widths).
  EXPECT_EQ(di9, "DI 9" + std::string(4 + 18, ' ') + "aktiv 1     20 ms");
  EXPECT_EQ(di10, "DI 10" + std::string(2 + 18, ' ') + "aktiv 1     20 ms");
}

TEST(RelaySlots, TheSlotCountFollowsTheRelaysSoftware) {
  struct slot_case {
    std::optional<dt_sw_version> software;
    std::vector<int> slots; // K 11 to K 16
  };
  const std::vector<int> early{1, 1, 1, 16, 16, 16};
  const std::vector<int> all(6, 16);
  const slot_case cases[] = {
      {dt_sw_version{0, 2, 5, 0}, early},      {dt_sw_version{0, 2, 4, 9}, early},
      {dt_sw_version{0, 1, 9, 9}, early},      {dt_sw_version{0, 2, 5, 1}, all},
      {dt_sw_version{0, 2, 6, 0}, all},        {dt_sw_version{0, 3, 0, 0}, all},
      {std::nullopt, std::vector<int>(6, 0)},
  };
  for (const slot_case& c : cases) {
    std::vector<int> slots;
    for (int relay = 0; relay < 6; ++relay)
      slots.push_back(relais::routing_slot_count(relay, c.software));
    EXPECT_EQ(slots, c.slots) << (c.software ? std::to_string(c.software->major) + "." +
                                                   std::to_string(c.software->minor) + "." +
                                                   std::to_string(c.software->bugfix)
                                             : "unidentified");
  }
}

// An unassigned entry's dialog shows the first function chosen, and OK assigns what it shows.
TEST(RoutingChoice, OkWritesOnlyWhatChangesAndAnUnassignedEntryGetsWhatTheDialogShows) {
  const routing_state unassigned{false, 0, "n. belegt"};
  const routing_state assigned{true, 7, "Sperre I>"};
  EXPECT_EQ(routing_preset(unassigned), (routing_choice{1, 0}));
  EXPECT_EQ(routing_preset(assigned), (routing_choice{1, 6}));

  struct write_case {
    routing_state state;
    routing_choice chosen;
    std::optional<int32_t> written;
  };
  const write_case cases[] = {
      {unassigned, routing_preset(unassigned), 1}, // OK without a change: the first function
      {unassigned, {0, 0}, std::nullopt},           // "nicht belegt" stays
      {unassigned, {1, 4}, 5},
      {assigned, routing_preset(assigned), std::nullopt},
      {assigned, {1, 7}, 8},
      {assigned, {0, 6}, 0},
      {assigned, {2, 3}, std::nullopt},
      {assigned, {1, -1}, std::nullopt},
  };
  for (const write_case& c : cases)
    EXPECT_EQ(routing_value_to_write(c.state, c.chosen), c.written)
        << c.state.device_text << " choice " << c.chosen.choice << " position " << c.chosen.position;

  for (const char* text : {"-", "n. belegt", "n."})
    EXPECT_TRUE(is_unassigned_text(text)) << text;
  for (const char* text : {"", "Sperre I>", "Anregung -"})
    EXPECT_FALSE(is_unassigned_text(text)) << text;
}

TEST(RelayPrint, EachRelayKeepsItsColumnsWhateverItsTextsAre) {
  german_texts texts;
  std::vector<relais::relay_record> records(3);
  records[0] = {"Arbeitsstrom", "200 ms", "0", {"-"}};
  records[1] = {"", "A hold time far longer than usual", "", {"Anregung I>", "-", "Auslösung"}};
  records[2] = {"Ruhestrom", "", "1", {}};
  const std::vector<std::vector<std::string>> rows = relais::print_rows(records);
  const std::vector<std::vector<std::string>> expected{
      {"K 11", " ", "Arbeitsstrom", "200 ms", "0"},
      {},
      {"K 12", " ", "---", "A hold time far longer than usual", "---"},
      {" ", "1  Anregung I>", " ", " ", " "},
      {" ", "3  Auslösung", " ", " ", " "},
      {},
      {"K 13", " ", "Ruhestrom", "---", "1"},
      {},
  };
  EXPECT_EQ(rows, expected);
  const auto blanks = [](std::size_t count) { return std::string(count, ' '); };
  EXPECT_EQ(relais::relay_label(0, records[0]), "K 11" + blanks(3) + "Arbeitsstrom" + blanks(7) + "200 ms" + blanks(11) + "0");
  EXPECT_EQ(relais::relay_label(2, records[2]), "K 13" + blanks(6) + "Ruhestrom" + blanks(11) + "1")
      << "the hold time that was not read is left out";
}

// ---- On a simulated relay ----

class RoutingOnARelay : public SimulatedRelayEditTest {
protected:
  void SetUp() override {
    host.client = &client;
    store_text_language(true);
  }

  zov::test_support::ScopedRegistryFolder store;
  german_texts texts;
  with_routing_texts<silencing_rpc_kuv> client{relay_client};
};

TEST_F(RoutingOnARelay, AWriteIsReadBackFromTheEditSession) {
  begin_edit();
  const routing_element di11 = dig_io::function_element(11);
  const std::optional<routing_state> stored = read_routing(di11, 0);
  ASSERT_TRUE(stored);
  const int32_t wanted = stored->value == 12 ? 13 : 12; // 1 to 10 are the fixed functions of DI 1 to DI 10
  const std::optional<routing_state> written = write_routing(di11, wanted);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->value, wanted);
  EXPECT_TRUE(written->assigned);
  EXPECT_EQ(read_routing(di11, 0)->value, wanted);
  EXPECT_EQ(input_function_item(written).text, "Eingang " + std::to_string(wanted));

  // DI 11 cannot take a fixed function of DI 1 to DI 10: the relay would store another, so the
  // choice is refused with a message and the input keeps its function.
  zov::ScriptedUiPort boxes;
  const zov::ScopedUiPort shown{boxes};
  const int changed = plugin_state().changed;
  for (const int32_t fixed : {1, 3}) {
    const std::optional<routing_state> refused = write_routing(di11, fixed);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->value, wanted) << fixed;
  }
  EXPECT_EQ(plugin_state().changed, changed) << "a refused choice changes nothing";
  EXPECT_EQ(boxes.box_texts(),
            (std::vector<std::string>{
                "Das Relais kann „Eingang 1“ hier nicht halten: es würde „Eingang 11“ speichern. Die Auswahl wird nicht übernommen.",
                "Das Relais kann „Eingang 3“ hier nicht halten: es würde „n. belegt“ speichern. Die Auswahl wird nicht übernommen."}));

  const std::optional<routing_state> cleared = write_routing(di11, 0);
  ASSERT_TRUE(cleared);
  EXPECT_FALSE(cleared->assigned);
  EXPECT_EQ(input_function_item(cleared).text, "---");
  EXPECT_EQ(input_function_item(cleared).image, routing_image_unassigned);
}

// Every routing list of the plug-in against the relay's own rules (the T profile's): each
// function offered for an element is stored as chosen, each left out would be stored as
// another. The lists are asked of the engine on the PC: the relay sees no write, and its edit
// session and the changed flag stay as they were.
TEST_F(RoutingOnARelay, EveryRoutingListOffersOnlyWhatItsElementStoresAsChosen) {
  test_cache cache;
  host.client = &relay_client; // the relay's own texts and identity
  begin_edit();
  struct list_case {
    std::string name;
    choice_target target;
    int kind;
  };
  std::vector<list_case> cases;
  for (const int input : {11, 12, 19, 26})
    cases.push_back({"DI " + std::to_string(input), dig_io::function_element(input), function_kind::input});
  for (const int relay : {0, 5})
    cases.push_back({"K 1" + std::to_string(relay + 1) + " slot 2", relais::slot_element(relay, 2), function_kind::relay});
  for (const int kind : {function_kind::input, function_kind::relay})
    cases.push_back({"LED 3 slot 4, list " + std::to_string(kind), {led_routing::function_parameter(3), 4}, kind});
  cases.push_back({"logic 5 input 2", c_logik_funktion::input_target(5, 2), function_kind::relay});
  cases.push_back({"logic 5 output", c_logik_funktion::assignment_target(5), function_kind::input});

  const auto session_value = [this](const choice_target& at) {
    int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
    uint16_t factor = 0;
    relay_client.read_parameter_info(int32_t(at.parameter), 0, at.element, &valid, &type, &value, &minimum, &maximum,
                                     &factor);
    return value & 0xFFFF;
  };
  const auto stored_as = [&](const choice_target& at, int32_t value) {
    int32_t written = 0, corrected = 0;
    relay_client.write_parameter(plugin_ids::SessionUser, int32_t(at.parameter), at.element, value, &written, &corrected);
    return session_value(at);
  };
  plugin_state().changed = 0;
  for (const list_case& c : cases) {
    c_function_names::load(c.kind);
    const std::size_t all = c_function_names::shown_entries(c.kind, function_order::numeric).size();
    ASSERT_GT(all, 10u) << c.name;
    const int32_t before = session_value(c.target);
    const int writes_before = relay->session_writes();
    const std::vector<function_entry> offered = c_function_names::shown_entries(c.kind, function_order::numeric, c.target);
    EXPECT_EQ(relay->session_writes(), writes_before) << c.name << ": asking writes nothing to the relay";
    EXPECT_EQ(session_value(c.target), before) << c.name << ": asking leaves the session as it was";
    std::vector<int32_t> offered_values;
    for (const function_entry& entry : offered)
      offered_values.push_back(entry.position + 1);
    for (const function_entry& entry : c_function_names::shown_entries(c.kind, function_order::numeric)) {
      const int32_t value = entry.position + 1;
      const bool is_offered = std::ranges::find(offered_values, value) != offered_values.end();
      EXPECT_EQ(stored_as(c.target, value) == value, is_offered) << c.name << ": " << entry.name << " (" << value << ")";
    }
    stored_as(c.target, before);
    const bool takes_fixed_functions = c.target.parameter != 203;
    EXPECT_EQ(offered.size(), takes_fixed_functions ? all : all - 10) << c.name;
  }
  EXPECT_EQ(plugin_state().changed, 0);
  c_function_names::free_function_names();

  // The relay's own session is not needed: the engine on the PC holds a session of its own.
  int32_t ended = 0;
  relay_client.finish_edit(0, plugin_ids::SessionUser, &ended);
  c_function_names::load(function_kind::input);
  EXPECT_EQ(c_function_names::shown_entries(function_kind::input, function_order::numeric, dig_io::function_element(11)).size(),
            c_function_names::shown_entries(function_kind::input, function_order::numeric).size() - 10);
  c_function_names::free_function_names();
  EXPECT_EQ(relay->restarts(), 0);
}

// The relay's client telling another model or parameter version than the relay's, or nothing
// about itself.
class reidentified_relay final : public with_routing_texts<silencing_rpc_kuv> {
public:
  explicit reidentified_relay(dt_rpc_kuv& relay) : with_routing_texts(relay), m_relay(relay) {}

  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* second_ss, uint16_t* second_major, uint16_t* second_minor,
                          uint16_t* second_bugfix) override {
    if (!identity)
      return rpc_result::refused;
    const int32_t result = m_relay.get_device_info(type, language, ss, major, minor, bugfix, second_ss, second_major,
                                                   second_minor, second_bugfix);
    *type = identity->device_type;
    return result;
  }
  int32_t get_parameter_version(uint16_t* first, uint16_t* second) override {
    if (!identity)
      return rpc_result::refused;
    *first = identity->first;
    *second = identity->second;
    return rpc_result::done;
  }

  struct told_identity {
    uint32_t device_type;
    uint16_t first;
    uint16_t second;
  };
  std::optional<told_identity> identity = told_identity{6, 3, 0}; // the relay's own

private:
  dt_rpc_kuv& m_relay;
};

// Where no engine on the PC answers for the relay's model and parameter version, every
// function is listed, and the relay is not asked either: a choice it would store as another
// is refused when it is written.
TEST_F(RoutingOnARelay, WithoutAnEngineForTheRelaysModelAndVersionEveryFunctionIsListed) {
  test_cache cache;
  reidentified_relay told{relay_client};
  host.client = &told;
  begin_edit();
  struct identity_case {
    const char* name;
    std::optional<reidentified_relay::told_identity> identity;
    bool language_stored;
    bool engine_answers;
  };
  const reidentified_relay::told_identity own{6, 3, 0};
  const identity_case cases[] = {
      {"the relay's own model and version", own, true, true},
      {"a relay that does not tell", std::nullopt, true, false},
      {"another parameter version", reidentified_relay::told_identity{6, 3, 1}, true, false},
      {"a model without an engine on the PC", reidentified_relay::told_identity{5, 3, 0}, true, false},
      {"no language stored for the engine's texts", own, false, false},
  };
  zov::ScriptedUiPort boxes;
  const zov::ScopedUiPort shown{boxes};
  c_function_names::load(function_kind::input);
  const std::size_t all = c_function_names::shown_entries(function_kind::input, function_order::numeric).size();
  for (const identity_case& c : cases) {
    told.identity = c.identity;
    store_text_language(c.language_stored);
    const std::vector<function_entry> offered =
        c_function_names::shown_entries(function_kind::input, function_order::numeric, dig_io::function_element(11));
    EXPECT_EQ(offered.size(), c.engine_answers ? all - 10 : all) << c.name;
    EXPECT_EQ(relay->session_writes(), 0) << c.name;
  }
  EXPECT_TRUE(boxes.box_texts().empty()) << "no box of the engine's library";
  c_function_names::free_function_names();
}

// The engine is the offline library named after the relay's model and parameter version, and
// only one that reports them itself: a library found under that name that reports another
// version is not asked. The engine's session is its own, and the relay sees no write.
TEST_F(RoutingOnARelay, TheEngineIsALibraryThatReportsTheRelaysModelAndVersion) {
  reidentified_relay told{relay_client};
  const std::filesystem::path own = std::filesystem::path(zov::program_folder()) / "RPC_KUV_OFFLINE_T_DLL_V3_00_00.so";
  ASSERT_TRUE(std::filesystem::exists(own));
  struct library_case {
    const char* name;
    reidentified_relay::told_identity told;
    const char* file; // the T 3.0 library under this name in a folder of its own
    bool answers;
  };
  const library_case cases[] = {
      {"its own name", {6, 3, 0}, "RPC_KUV_OFFLINE_T_DLL_V3_00_00.so", true},
      {"the name of another version", {6, 3, 1}, "RPC_KUV_OFFLINE_T_DLL_V3_01_00.so", false},
      {"the name of another model", {4, 3, 0}, "RPC_KUV_OFFLINE_L_DLL_V3_00_00.so", false},
      {"no library", {6, 3, 0}, nullptr, false},
  };
  for (const library_case& c : cases) {
    zov::test::TempFolder folder;
    if (c.file)
      std::filesystem::copy_file(own, std::filesystem::path(folder.path()) / c.file);
    told.identity = c.told;
    const c_pc_parameter_engine engine(told, folder.path());
    EXPECT_EQ(engine.client() != nullptr, c.answers) << c.name;
    if (engine.client()) {
      int32_t state = 0;
      EXPECT_EQ(engine.client()->get_edit_state(plugin_ids::SessionUser, &state), rpc_result::done);
      EXPECT_EQ(state, rpc_edit_state::editing) << c.name << ": the engine's own session";
    }
  }
  int32_t state = 0;
  relay_client.get_edit_state(plugin_ids::SessionUser, &state);
  EXPECT_EQ(state, rpc_edit_state::none) << "the relay's session is not begun";
  EXPECT_EQ(relay->session_writes(), 0);
}

// Offline the host's client is the engine on the PC: the user's open edit session is asked and
// left as it was; without one every function is listed.
TEST_F(RoutingOnARelay, OfflineTheUsersOpenEditSessionIsAsked) {
  test_cache cache;
  host.client = &relay_client; // stands for the host's offline client
  plugin_state().offline = 1;
  begin_edit();
  c_function_names::load(function_kind::input);
  const std::size_t all = c_function_names::shown_entries(function_kind::input, function_order::numeric).size();
  const int32_t before = read_routing(dig_io::function_element(11), 0)->value;
  EXPECT_EQ(c_function_names::shown_entries(function_kind::input, function_order::numeric, dig_io::function_element(11)).size(),
            all - 10);
  EXPECT_GT(relay->session_writes(), 0) << "asked in the session";
  EXPECT_EQ(read_routing(dig_io::function_element(11), 0)->value, before);
  int32_t ended = 0;
  relay_client.finish_edit(0, plugin_ids::SessionUser, &ended);
  EXPECT_EQ(c_function_names::shown_entries(function_kind::input, function_order::numeric, dig_io::function_element(11)).size(),
            all);
  c_function_names::free_function_names();
  plugin_state().offline = 0;
}

TEST_F(RoutingOnARelay, TheRelaysSoftwareGivesEveryRelaySixteenSlots) {
  host.client = &relay_client; // the relay identifies itself
  ASSERT_TRUE(relais::connected_software());
  EXPECT_EQ(relais::routing_slot_count(0, relais::connected_software()), 16); // software 3.0.2
}

TEST_F(RoutingOnARelay, AnUnreadableRoutingShowsItsFallBack) {
  client.silent_after(0);
  EXPECT_FALSE(read_routing(relais::slot_element(3, 0), 1));
  EXPECT_FALSE(relais::connected_software());
  EXPECT_EQ(relay_slot_item(std::nullopt).text, "Kann Name nicht lesen");
  EXPECT_EQ(input_function_item(std::nullopt).text, "---");
}

} // namespace
} // namespace plugin_test
