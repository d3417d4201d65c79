// The data of the input, relay and logic state windows: reading the texts once with progress,
// failures while reading them, polling, and a device that stops answering while it is polled;
// against a scripted device and a simulated relay.

#include "plugin/core/c_dig_io_data.h"
#include "plugin/core/c_logik_data.h"
#include "plugin/core/c_relais_data.h"

#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/scripted_data_device.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

// Expected from the text getters for an index past the last item, and for an input's name after a
// load that failed.
const std::string Missing = c_state_data::missing_text;

// A view as the state views behave: after showing unknown states it loads the data before it
// shows states again.
struct recording_state_view final : c_state_observer {
  // Registers itself with the data, and the destructor deregisters it, so the data must outlive
  // the view. The tests declare the data first for that reason.
  explicit recording_state_view(c_state_data& data) : data(data) { data.add_observer(this); }
  ~recording_state_view() { data.remove_observer(this); }

  // After unknown states it calls load() before recording the mask. Data that are still valid
  // return from load() at once without showing anything, so one notification adds one entry. The
  // flag is cleared only after that call.
  void show_states(uint32_t mask) override {
    if (showing_unknown)
      data.load();
    showing_unknown = false;
    shown.push_back(mask);
  }
  // Repeated notifications are recorded too, so tests can count how often unknown states were
  // shown.
  void show_unknown() override {
    showing_unknown = true;
    shown.push_back(std::nullopt);
  }

  c_state_data& data;
  bool showing_unknown = false;
  std::vector<std::optional<uint32_t>> shown; // nothing: unknown
};

// The percentages of count points as the host is shown them while the texts are read:
// 0 at the start, one per point, 100 at the end.
std::vector<int16_t> point_progress(std::initializer_list<int16_t> per_point) {
  // The leading 0 comes in addition to the first point's own 0. Point i of n shows i * 100 / n
  // rounded down, so six relays give 0, 0, 16, 33, 50, 66, 83, 100.
  std::vector<int16_t> progress{0};
  progress.insert(progress.end(), per_point);
  progress.push_back(100);
  return progress;
}

using DigitalInputData = DataDeviceTest;

TEST_F(DigitalInputData, LoadReadsEveryInputsTextsOnceWithProgressThenShowsTheStates) {
  // Bits 0, 2 and 25 are set: inputs 1, 3 and 26, so the last input's bit is covered too.
  device.input_states = 0x2000005;
  device.input_names[2] = std::string("LS\x08 Aus"); // a control character is expanded
  c_dig_io_data data;
  recording_state_view view(data);
  data.load();

  EXPECT_EQ(data.is_valid(), 1u);
  EXPECT_EQ(view.shown, (std::vector<std::optional<uint32_t>>{0x2000005}));
  EXPECT_EQ(data.get_state_mask(), 0x2000005u);
  EXPECT_EQ(data.get_name_text(0), "Eingang 1");
  // The one character \x08 becomes \xB0 and a space. The space already in the name stays, hence
  // two spaces before "Aus".
  EXPECT_EQ(data.get_name_text(1), "LS\xB0  Aus");
  EXPECT_EQ(data.get_name_text(25), "Eingang 26");
  EXPECT_EQ(data.get_debounce_text(2), "30 ms");  // parameter 205, element 3, with its unit
  EXPECT_EQ(data.get_usage_text(2), "choice 1:30"); // parameter 204, the choice for element 1
  EXPECT_EQ(data.get_usage_text(26), Missing);
  EXPECT_EQ(data.get_name_text(26), Missing);
  // 28 entries are the starting 0, one for each of the 26 inputs and the closing 100. Entry 2
  // belongs to the second input, 1 * 100 / 26 = 3, and entry 26 to the last, 25 * 100 / 26 = 96.
  ASSERT_EQ(host.progress.size(), 28u);
  EXPECT_EQ(host.progress[1], 0);
  EXPECT_EQ(host.progress[2], 3);
  EXPECT_EQ(host.progress[26], 96);
  EXPECT_EQ(host.progress.back(), 100);
  EXPECT_EQ(host.wait_cursor_calls, (std::vector<int>{1, 0}));
  EXPECT_EQ(mutex.holds, 0);

  const int calls = device.text_calls;
  data.load(); // valid: nothing is read again
  EXPECT_EQ(device.text_calls, calls);
  EXPECT_EQ(view.shown.size(), 1u);
}

TEST_F(DigitalInputData, AnInputWithoutANameEndsTheReadingAndTheNextLoadReadsAgain) {
  // The device counts inputs from 1, the data's getters from 0: input 3 is index 2.
  device.failing_input = 3;
  c_dig_io_data data;
  recording_state_view view(data);
  data.load();
  EXPECT_EQ(data.is_valid(), 0u);
  EXPECT_EQ(device.state_calls, 0); // the states are not read
  EXPECT_EQ(view.shown, (std::vector<std::optional<uint32_t>>{std::nullopt}));
  EXPECT_EQ(data.get_name_text(0), Missing);
  EXPECT_EQ(host.progress.back(), 100); // the progress display does not stay behind

  device.failing_input.reset();
  // Counted afresh, so that the 26 calls expected below, at least one per input, can only come
  // from the second load.
  device.text_calls = 0;
  data.load();
  EXPECT_EQ(data.is_valid(), 1u);
  EXPECT_EQ(data.get_name_text(2), "Eingang 3");
  EXPECT_GE(device.text_calls, 26);
}

TEST_F(DigitalInputData, ATextThatCannotBeReadKeepsItsPlaceAndLeftOutInputsAreDashed) {
  // Parameter 205 of element 3 is the debounce time at index 2. Its neighbours at 1 and 3 must
  // keep their own texts, which shows that a refused text does not shift the ones after it.
  device.refused_parameters = {{205, 3}};
  // Both bounds are exclusive and are compared with the 0-based index: 6 and 7 lie between 5 and
  // 8, while 5 and 8 themselves keep their names, as checked at the end.
  plugin_state().skipped_inputs_above = 5; // inputs 7 and 8 (0-based 6 and 7) are left out
  plugin_state().skipped_inputs_below = 8;
  c_dig_io_data data;
  data.load();
  ASSERT_EQ(data.is_valid(), 1u);
  EXPECT_EQ(data.get_debounce_text(1), "20 ms");
  EXPECT_EQ(data.get_debounce_text(2), "-?-");
  EXPECT_EQ(data.get_debounce_text(3), "40 ms");
  EXPECT_EQ(data.get_usage_text(2), "choice 1:30");
  for (uint16_t input : {6, 7}) {
    EXPECT_EQ(data.get_name_text(input), "---");
    EXPECT_EQ(data.get_usage_text(input), "---");
    EXPECT_EQ(data.get_debounce_text(input), "---");
  }
  EXPECT_EQ(data.get_name_text(5), "Eingang 6");
  EXPECT_EQ(data.get_name_text(8), "Eingang 9");
}

TEST_F(DigitalInputData, ANameOfAnyLengthIsReadWithoutOverrun) {
  device.input_names[1] = std::string(300, 'x'); // longer than the device is asked for
  device.input_names[2] = "";
  c_dig_io_data data;
  data.load();
  // The 300 characters are cut to 256. The empty name after it is accepted as a name and, unlike a
  // failed read, does not end the reading.
  EXPECT_EQ(data.get_name_text(0), std::string(256, 'x'));
  EXPECT_EQ(data.get_name_text(1), "");
}

TEST_F(DigitalInputData, APollBeforeTheTextsWereReadReadsThemFirst) {
  device.input_states = 0x11;
  c_dig_io_data data;
  recording_state_view view(data);
  // poll() finds no valid data and loads them itself, which takes the lock a second time while it
  // is held. The counts below check that each wait was matched by a release.
  EXPECT_EQ(data.poll(), 1);
  EXPECT_EQ(data.is_valid(), 1u);
  EXPECT_EQ(view.shown.back(), 0x11u);
  EXPECT_EQ(mutex.holds, 0); // the nested lock is given back whole
  EXPECT_EQ(mutex.waits, mutex.releases);
}

class RelayData : public DataDeviceTest {
protected:
  german_texts texts;
};

TEST_F(RelayData, TheRelaysAreNamedK11ToK16WithTheirParameterTexts) {
  // Bits 0 and 5: the first relay, K11, and the last, K16.
  device.relay_states = 0x21;
  // The hold time of the second relay, index 1, is refused. Only that text becomes "-?-" and the
  // data are valid all the same.
  device.refused_parameters = {{236, 2}};
  c_relais_data data;
  recording_state_view view(data);
  data.load();
  ASSERT_EQ(data.is_valid(), 1u);
  EXPECT_EQ(data.get_name_text(0), "Relais K11");
  EXPECT_EQ(data.get_name_text(5), "Relais K16");
  EXPECT_EQ(data.get_name_text(6), Missing);
  EXPECT_EQ(data.get_usage_text(0), "choice 1:10");
  EXPECT_EQ(data.get_hold_time_text(0), "10 ms");
  EXPECT_EQ(data.get_hold_time_text(1), "-?-"); // never stops the reading
  EXPECT_EQ(data.get_acknowledge_text(5), "60 ms");
  EXPECT_EQ(host.progress, point_progress({0, 16, 33, 50, 66, 83}));
  EXPECT_EQ(view.shown, (std::vector<std::optional<uint32_t>>{0x21}));
}

TEST_F(RelayData, OnlyTheStatesDecideWhetherTheDataIsValid) {
  // A busy device leaves the data invalid because the states cannot be read. The load after it
  // must then deliver both the states and the texts.
  device.answering = rpc_result::busy;
  c_relais_data data;
  recording_state_view view(data);
  data.load();
  EXPECT_EQ(data.is_valid(), 0u);
  EXPECT_EQ(view.shown, (std::vector<std::optional<uint32_t>>{std::nullopt}));
  device.answering = rpc_result::done;
  data.load();
  EXPECT_EQ(data.is_valid(), 1u);
  EXPECT_EQ(data.get_hold_time_text(0), "10 ms");
}

using LogicData = DataDeviceTest;

TEST_F(LogicData, ReadsThe32FunctionNamesWithProgress) {
  // Bits 0 and 31, the first and the last function: the mask uses all 32 bits and must stay
  // unsigned on its way to the view.
  device.logic_states = 0x80000001;
  c_logik_data data;
  data.load();
  ASSERT_EQ(data.is_valid(), 1u);
  EXPECT_EQ(data.get_name_text(0), "Logik 1");
  EXPECT_EQ(data.get_name_text(31), "Logik 32");
  EXPECT_EQ(data.get_name_text(32), Missing);
  EXPECT_EQ(data.get_state_mask(), 0x80000001u);
  // 32 functions plus the 0 at the start and the 100 at the end. The last function shows 31 * 100
  // / 32 = 96.
  EXPECT_EQ(host.progress.size(), 34u);
  EXPECT_EQ(host.progress[2], 3);
  EXPECT_EQ(host.progress[32], 96);
}

TEST_F(LogicData, ADeviceWithoutFunctionNamesShowsUnknownStatesAndEveryLoadTriesAgain) {
  // The first name already fails, so a load ends after one text call and asks for no states. The
  // failure is not remembered: the second load makes one more call.
  device.failing_function = 1;
  c_logik_data data;
  recording_state_view view(data);
  data.load();
  EXPECT_EQ(data.is_valid(), 0u);
  EXPECT_EQ(device.text_calls, 1);
  EXPECT_EQ(device.state_calls, 0);
  EXPECT_EQ(view.shown, (std::vector<std::optional<uint32_t>>{std::nullopt}));
  data.load();
  EXPECT_EQ(device.text_calls, 2);
}

// Each kind of state data with the device's states it shows.
struct state_kind {
  const char* name;
  std::function<std::unique_ptr<c_state_data>()> make;
  // A pointer to the device's member, so that one test body can set the states of whichever kind
  // it is running.
  uint32_t scripted_data_device::*states;
};

// Functions rather than finished objects: each round needs new data that have not read their texts
// yet.
const state_kind state_kinds[] = {
    {"inputs", [] { return std::make_unique<c_dig_io_data>(); }, &scripted_data_device::input_states},
    {"relays", [] { return std::make_unique<c_relais_data>(); }, &scripted_data_device::relay_states},
    {"logic", [] { return std::make_unique<c_logik_data>(); }, &scripted_data_device::logic_states},
};

using StateData = DataDeviceTest;

TEST_F(StateData, ADeviceThatStopsAnsweringShowsUnknownStatesAndRecoversWithoutReadingTheTextsAgain) {
  for (const state_kind& kind : state_kinds) {
    // Both kinds of silence must look the same to the view, and poll() returns 1 in either case.
    for (int32_t silence : {rpc_result::busy, rpc_result::no_answer}) {
      SCOPED_TRACE(std::string(kind.name) + " answering " + std::to_string(silence));
      device.answering = rpc_result::done;
      device.*kind.states = 0x3;
      std::unique_ptr<c_state_data> data = kind.make();
      recording_state_view view(*data);
      data->load();
      ASSERT_EQ(data->is_valid(), 1u);
      const int texts_read = device.text_calls;

      device.*kind.states = 0x5;
      EXPECT_EQ(data->poll(), 1);
      device.answering = silence;
      EXPECT_EQ(data->poll(), 1);
      EXPECT_EQ(data->poll(), 1);
      device.answering = rpc_result::done;
      device.*kind.states = 0x6;
      EXPECT_EQ(data->poll(), 1);

      // 0x3 comes from the load, 0x5 from the first poll, then one unknown for each silent poll,
      // and 0x6 after recovery. Before recording 0x6 the view calls load(), and the unchanged text
      // count shows that the silence left the data valid.
      EXPECT_EQ(view.shown, (std::vector<std::optional<uint32_t>>{0x3, 0x5, std::nullopt, std::nullopt, 0x6}));
      EXPECT_EQ(device.text_calls, texts_read);
      EXPECT_EQ(data->is_valid(), 1u);
      EXPECT_EQ(data->get_state_mask(), 0x6u);
      EXPECT_EQ(mutex.holds, 0);
    }
  }
}

TEST_F(StateData, WithoutADeviceClientNothingIsReadAndPollingShowsNothing) {
  // Without a client poll() notifies nobody, while load() reports unknown states. Neither starts a
  // progress display.
  host.client = nullptr;
  for (const state_kind& kind : state_kinds) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<c_state_data> data = kind.make();
    recording_state_view view(*data);
    EXPECT_EQ(data->poll(), 1);
    EXPECT_TRUE(view.shown.empty());
    data->load();
    EXPECT_EQ(view.shown, (std::vector<std::optional<uint32_t>>{std::nullopt}));
  }
  EXPECT_TRUE(host.progress.empty());
}

// On a simulated relay: states that change with the relay's time, and a restart.
class StatesOnARelay : public SimulatedRelayTest {
protected:
  german_texts texts;
};

TEST_F(StatesOnARelay, AToggledInputShowsWithinOnePollRound) {
  constexpr int64_t input_1_period = 17000; // the relay toggles input 1 at every multiple
  // The integer division rounds down to a multiple of the period, and one more period gives the
  // next toggle. With 40000 ms, for example, 40000 / 17000 * 17000 + 17000 = 51000.
  const int64_t toggle = relay_sim::device_ms_of_date(2025, 6, 1) / input_1_period * input_1_period + input_1_period;
  // One millisecond before the toggle, so that nothing but the step to it can change the bit
  // between the two readings.
  set_device_time(toggle - 1);
  c_dig_io_data data;
  recording_state_view view(data);
  data.load();
  ASSERT_EQ(data.is_valid(), 1u);
  EXPECT_EQ(data.get_name_text(0), "Buchholz Warnung") << "the function routed to input 1";
  const bool before = *view.shown.back() & 1u;

  set_device_time(toggle);
  data.poll();
  // The relay must have answered before the optional is dereferenced below.
  ASSERT_TRUE(view.shown.back().has_value());
  EXPECT_NE(bool(*view.shown.back() & 1u), before);
}

TEST_F(StatesOnARelay, ARestartingRelayShowsUnknownStatesAndThenItsStatesWithTheTextsReadBefore) {
  c_dig_io_data inputs;
  c_relais_data relays;
  c_logik_data logic;
  recording_state_view input_view(inputs), relay_view(relays), logic_view(logic);
  for (c_state_data* data : std::initializer_list<c_state_data*>{&inputs, &relays, &logic}) {
    data->load();
    ASSERT_EQ(data->is_valid(), 1u);
  }
  EXPECT_EQ(relays.get_name_text(0), "Relais K11");
  EXPECT_EQ(relays.get_usage_text(0), "Arbeitsstrom");
  EXPECT_NE(relays.get_hold_time_text(0).find("ms"), std::string::npos);
  EXPECT_EQ(logic.get_name_text(31), "Logikfunktion 32");
  const int texts_read = client.text_calls;

  restart_relay(); // silent, then busy, then answering again
  // The waits add up, since advance() moves the clock on from where it stands: polls at once
  // (silent), after the silent time (busy) and after the booting time (answering).
  for (int64_t wait : {int64_t{0}, relay_sim::relay_device::restart_silent_ms,
                       relay_sim::relay_device::restart_booting_ms}) {
    clock.advance(wait);
    for (c_state_data* data : std::initializer_list<c_state_data*>{&inputs, &relays, &logic})
      data->poll();
  }
  for (recording_state_view* view : {&input_view, &relay_view, &logic_view}) {
    // One entry from the load and one from each of the three polls.
    ASSERT_EQ(view->shown.size(), 4u);
    EXPECT_FALSE(view->shown[1].has_value()); // silent
    EXPECT_FALSE(view->shown[2].has_value()); // busy
    EXPECT_TRUE(view->shown[3].has_value());
  }
  EXPECT_TRUE(*relay_view.shown[3] & 1u); // K11 (ready) is on again
  // The views called load() again when the states came back, yet no text or parameter description
  // was asked for.
  EXPECT_EQ(client.text_calls, texts_read);
  EXPECT_EQ(relays.get_name_text(0), "Relais K11");
}

} // namespace
} // namespace plugin_test
