// The LED routing and the logic tree without a user interface, against the relay simulator:
// the LEDs' labels, slot reads and writes with what the relay holds after a refusal, the
// acknowledgement list, the contiguity rule of logic inputs, the input dialog's choice read
// from the relay, writes of changed inputs only, and the whole logic's print.

#include "plugin/core/led_routing.h"
#include "plugin/core/logic_tree.h"
#include "plugin/core/c_logik_funktion.h"
#include "plugin/core/c_switchable_sets.h"

#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/recording_relay_client.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using namespace led_routing;

// Opens the relay's edit session that the plug-in's writes go into.
void open_edit_session(dt_rpc_kuv& relay) {
  int32_t ok = 0;
  ASSERT_EQ(relay.begin_edit(1, plugin_ids::SessionUser, &ok), rpc_result::done);
  ASSERT_EQ(ok, 1);
}

class RoutingOnSimulatedRelay : public SimulatedRelayBase {
protected:
  void SetUp() override { open_edit_session(relay_client); }
  // The value the relay's edit session holds for a parameter element.
  int32_t held(int32_t code, uint16_t element) {
    int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
    uint16_t factor = 0;
    relay_client.read_parameter_info(code, 0, element, &valid, &type, &value, &minimum, &maximum, &factor);
    return value;
  }

  german_texts texts;
  recording_relay_client client{relay_client};
  attached_host attached{&client};
};

// ---- LEDs ----

TEST_F(RoutingOnSimulatedRelay, LedLabelsLineUpTheirAcknowledgement) {
  for (int led = 1; led <= led_count; ++led) {
    SCOPED_TRACE(led);
    // A one-digit number takes a figure space (U+2007, as wide as a digit) for the missing one.
    const std::string name = "LED " + std::to_string(led) + (led <= 9 ? "\xE2\x80\x87" : "");
    EXPECT_EQ(led_label(led, "Auto"), name + std::string(8, ' ') + "Quit:  Auto");
  }
  EXPECT_EQ(led_label(3, ""), "LED 3\xE2\x80\x87" + std::string(8, ' ') + "Quit:  ");
}

TEST_F(RoutingOnSimulatedRelay, SlotWritesGoToKindAndFunctionParametersAtTheSlotsElement) {
  c_led_routing routing;
  const std::optional<led_slot> written = routing.write_routing(3, 4, message, 5);
  ASSERT_TRUE(written);
  EXPECT_EQ(client.writes, (std::vector<std::pair<int32_t, uint16_t>>{{318, 4}, {319, 4}}));
  EXPECT_EQ(held(318, 4), message);
  EXPECT_EQ(held(319, 4), 5);
  EXPECT_EQ(written->kind, message);
  EXPECT_EQ(written->function, 5);
  ASSERT_TRUE(written->text);
  EXPECT_FALSE(written->text->empty());

  client.writes.clear();
  ASSERT_TRUE(routing.step_function(11, 1, +1));
  EXPECT_EQ(client.writes, (std::vector<std::pair<int32_t, uint16_t>>{{335, 1}}));
}

// The form's writes never reach LED 1; the allocation dialog's routing does.
TEST_F(RoutingOnSimulatedRelay, Led1TakesOnlyAWholeRoutingAndNumbersOutOfRangeAreNeverWritten) {
  c_led_routing routing;
  EXPECT_FALSE(routing.write_kind(1, 2, message));
  EXPECT_FALSE(routing.step_function(1, 1, +1));
  EXPECT_FALSE(routing.write_routing(12, 1, input, 2));
  EXPECT_FALSE(routing.write_routing(2, 6, input, 2));
  EXPECT_FALSE(routing.write_routing(2, 0, input, 2));
  EXPECT_FALSE(routing.write_routing(2, 1, 3, 2));
  EXPECT_FALSE(routing.read_slot(0, 1));
  EXPECT_TRUE(client.writes.empty());
  EXPECT_TRUE(routing.read_slot(1, 5));
  const std::optional<led_slot> written = routing.write_routing(1, 1, input, 2);
  ASSERT_TRUE(written);
  EXPECT_EQ(client.writes, (std::vector<std::pair<int32_t, uint16_t>>{{314, 1}, {315, 1}}));
  // The relay keeps its ready LED's routing; the slot given back is what it holds.
  EXPECT_EQ(written->kind, held(314, 1));
  EXPECT_EQ(written->function, held(315, 1));
}

TEST_F(RoutingOnSimulatedRelay, SteppingBelow0WritesNothing) {
  c_led_routing routing;
  ASSERT_TRUE(routing.write_routing(2, 1, input, 0));
  ASSERT_EQ(held(317, 1), 0);
  client.writes.clear();
  EXPECT_FALSE(routing.step_function(2, 1, -1));
  EXPECT_FALSE(routing.step_function(2, 1, 0));
  EXPECT_TRUE(client.writes.empty());
  EXPECT_EQ(held(317, 1), 0);
}

TEST_F(RoutingOnSimulatedRelay, ARefusedKindWritesNoFunctionAndTheSlotStillReadsTheRelay) {
  c_led_routing routing;
  ASSERT_TRUE(routing.write_routing(4, 2, input, 3));
  client.writes.clear();
  client.refusing = true;
  EXPECT_FALSE(routing.write_routing(4, 2, message, 7));
  EXPECT_EQ(client.writes, (std::vector<std::pair<int32_t, uint16_t>>{{320, 2}})); // the kind only
  const std::optional<led_slot> read = routing.read_slot(4, 2);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->kind, input);
  EXPECT_EQ(read->function, 3);
}

TEST_F(RoutingOnSimulatedRelay, TheAcknowledgementListKeepsRawValuePositions) {
  const std::vector<std::string> choices = acknowledgement_texts();
  ASSERT_GE(choices.size(), 3u);
  for (std::size_t i = 1; i < choices.size(); ++i)
    EXPECT_NE(choices[i], choices[i - 1]);
  // Each position's text is the one the relay gives for that raw value (the relay takes
  // the first three). The relay holds the mode once, for every LED.
  for (int value = 0; value < 3; ++value) {
    ASSERT_TRUE(write_acknowledgement(value));
    EXPECT_EQ(client.writes.back(), (std::pair<int32_t, uint16_t>{acknowledgement_parameter, 1}));
    for (uint16_t led = 1; led <= led_count; ++led)
      EXPECT_EQ(held(acknowledgement_parameter, led), value) << "LED " << led;
    const acknowledgement read = read_acknowledgement(0);
    EXPECT_EQ(read.value, value);
    EXPECT_EQ(read.text.rfind(choices[static_cast<std::size_t>(value)], 0), 0u) << read.text;
  }
}

// ---- Choice lists ----

// A relay that answers an empty text for every value past a parameter's choices (the
// simulated relay answers a blank one) and never refuses the question.
class empty_past_choices_client final : public recording_relay_client {
public:
  using recording_relay_client::recording_relay_client;
  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    const int32_t answer = recording_relay_client::get_parameter_choice_text(type, selector, value, buffer, length);
    if (answer == rpc_result::done || length == 0)
      return answer;
    buffer[0] = '\0';
    return rpc_result::done;
  }
};

class ChoiceLists : public SimulatedRelayBase {
protected:
  void SetUp() override { open_edit_session(relay_client); }

  german_texts texts;
  empty_past_choices_client client{relay_client};
  attached_host attached{&client};
};

// Every choice list of the plug-in offers only its parameter's choices, with no blank entry,
// and the value past them is never written.
TEST_F(ChoiceLists, OfferOnlyTheParametersChoicesAndWriteNothingPastThem) {
  c_logik_funktion logic;
  c_switchable_sets sets{[](unsigned) {}};
  struct list_case {
    const char* name;
    std::function<std::vector<std::string>()> offered;
    std::function<void(int value)> write; // writes value the way the list's dialog does
    int32_t parameter;
  };
  const list_case cases[] = {
      {"LED acknowledgement", [] { return acknowledgement_texts(); }, [](int value) { write_acknowledgement(value); },
       acknowledgement_parameter},
      {"logic time-stage mode",
       [&] {
         std::vector<std::string> modes;
         logic.fill_mode_list(modes);
         return modes;
       },
       [&](int value) { logic.set_mode(1, value); }, 522},
      {"switching mode of the protection sets", [&] { return sets.open().mode_texts; },
       [&](int value) {
         c_switchable_sets::selection chosen = sets.open().shown;
         chosen.mode = value;
         sets.apply(chosen);
       },
       298},
  };
  for (const list_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> offered = c.offered();
    ASSERT_FALSE(offered.empty());
    for (const std::string& text : offered)
      EXPECT_NE(text.find_first_not_of(' '), std::string::npos) << "a blank entry among " << offered.size();
    client.writes.clear();
    c.write(static_cast<int>(offered.size()));
    for (const std::pair<int32_t, uint16_t>& write : client.writes)
      EXPECT_NE(write.first, c.parameter) << "the value past the choices reached the relay";
  }
}

// ---- Logic ----

TEST(LogicContiguity, AnInputIsEditableFirstAssignedOrBehindAnAssignedOne) {
  struct row {
    int position;
    bool assigned;
    bool previous_assigned;
    bool editable;
  };
  const row table[] = {
      {1, false, false, true},  {1, true, false, true},   {2, true, false, true},  {2, false, true, true},
      {2, false, false, false}, {32, false, false, false}, {32, true, true, true}, {17, false, true, true},
  };
  for (const row& r : table)
    EXPECT_EQ(logic_tree::input_editable(r.position, r.assigned, r.previous_assigned), r.editable)
        << r.position << " " << r.assigned << " " << r.previous_assigned;
}

class LogicTreeOnSimulatedRelay : public RoutingOnSimulatedRelay {
protected:
  c_logik_funktion logic;
};

TEST_F(LogicTreeOnSimulatedRelay, TheInputChoiceFollowsTheConnectorCode) {
  struct row {
    int connector;
    int and_or;
    int negation;
  };
  // Code 0 (a term that was never written) reads as AND.
  const row table[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 1}, {4, 1, 1}};
  for (const row& r : table) {
    SCOPED_TRACE(r.connector);
    int32_t written = 0, corrected = 0;
    ASSERT_EQ(relay_client.write_parameter(plugin_ids::SessionUser, 464, 2, r.connector, &written, &corrected),
              rpc_result::done);
    ASSERT_EQ(relay_client.write_parameter(plugin_ids::SessionUser, 465, 2, 3, &written, &corrected), rpc_result::done);
    const std::optional<logic_tree::input_preset> preset = logic_tree::read_input(logic, 5, 2);
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->connector, r.connector);
    EXPECT_EQ(preset->choice, (logic_tree::input_choice{1, 2, r.and_or, r.negation}));
  }
  const std::optional<logic_tree::input_preset> first = logic_tree::read_input(logic, 5, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->connector, -1);
  EXPECT_EQ(first->choice, (logic_tree::input_choice{0, -1, -1, 0}));
  EXPECT_FALSE(logic_tree::read_input(logic, 33, 1));
}

TEST_F(LogicTreeOnSimulatedRelay, OnlyAChangedInputIsWrittenAndTheLineIsWhatTheRelayHolds) {
  const logic_tree::input_choice none{0, -1, -1, 0};
  // E1 AND NOT E2 for function 5.
  logic_tree::input_line line = logic_tree::write_input(logic, 5, 1, none, {1, 1, -1, 0});
  EXPECT_TRUE(line.assigned);
  line = logic_tree::write_input(logic, 5, 2, {0, -1, 0, 0}, {1, 2, 0, 1});
  EXPECT_TRUE(line.assigned);
  EXPECT_EQ(line.text.substr(0, 9), "UND NICHT");
  EXPECT_EQ(held(464, 2), 3);
  EXPECT_EQ(held(465, 2), 3);

  client.writes.clear();
  const logic_tree::input_choice same{1, 2, 0, 1};
  const logic_tree::input_line unchanged = logic_tree::write_input(logic, 5, 2, same, same);
  EXPECT_TRUE(client.writes.empty());
  EXPECT_EQ(unchanged.text, line.text);

  client.refusing = true;
  const logic_tree::input_line refused = logic_tree::write_input(logic, 5, 2, same, {0, -1, 0, 0});
  EXPECT_FALSE(client.writes.empty());
  EXPECT_TRUE(refused.assigned); // the relay kept the input
  EXPECT_EQ(refused.text, line.text);
}

TEST_F(LogicTreeOnSimulatedRelay, AnEmptyLogicPrintsAll32Blocks) {
  std::vector<int> progress;
  static std::vector<int>* seen = nullptr;
  seen = &progress;
  const auto rows = logic_tree::print_rows(logic, [](int percent) { seen->push_back(percent); });
  ASSERT_EQ(rows.size(), 32u * 4);
  for (int n = 1; n <= 32; ++n) {
    const auto block = rows.begin() + (n - 1) * 4;
    EXPECT_EQ(block[0][0], "Logikfkt.   " + std::to_string(n));
    EXPECT_EQ(block[1].size(), 7u);
    EXPECT_NE(block[1][4].find(" s"), std::string::npos);
    EXPECT_EQ(block[2][6], "--");
    EXPECT_TRUE(block[3].empty()); // the separator
  }
  EXPECT_EQ(progress.front(), 3);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(logic_tree::print_columns().size(), 7u);
}

TEST_F(LogicTreeOnSimulatedRelay, ThePrintListsTheAssignedInputsOfAFunction) {
  std::string text;
  ASSERT_EQ(logic.set_term(5, 1, 1, 2, 0, 0, text), 1);
  ASSERT_EQ(logic.set_term(5, 2, 1, 3, 0, 1, text), 1);
  const auto rows = logic_tree::print_rows(logic, nullptr);
  const auto block = rows.begin() + 4 * 4;
  EXPECT_EQ(block[0][0], "Logikfkt.   5");
  EXPECT_EQ(block[3][1], "      "); // input 1 not negated
  EXPECT_EQ(block[3][2], "Generalanregung");
  EXPECT_EQ(block[4][1], "UND NICHT");
  EXPECT_EQ(block[4][2], "Generalauslösung");
  EXPECT_TRUE(block[5].empty());
}

} // namespace
} // namespace plugin_test
