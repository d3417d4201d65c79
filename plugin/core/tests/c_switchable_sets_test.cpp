// The switchable parameter sets: what the dialog shows at opening, and how the user's choice
// reaches the relay: inside the user's loaded edit session, or one opened (and saved or
// discarded) here, with the session state polled through an injected wait; then the switch of
// the active set. Every failure is told once and keeps the dialog open.

#include "plugin/core/c_switchable_sets.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/core/tests/switching_sets_device.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using namespace switching_parameters;
using selection = c_switchable_sets::selection;
using outcome = c_switchable_sets::outcome;

// The members are built in the order they are declared, and that order matters: ui exists before
// the scope that installs it, the device before the host that takes its address, and waits before
// the sets whose wait writes into it.
class SwitchableSets : public ::testing::Test {
protected:
  // Opens the sets with the relay's values of active set and mode.
  const c_switchable_sets::opening& open_with(int32_t active_set, int32_t mode) {
    // Both values are in the device before open() reads them. The active set is given as the
    // relay's own number, 1 to 4, not as the index the dialog shows.
    device.values[ActiveSet] = active_set;
    device.values[Mode] = mode;
    return sets.open();
  }
  std::vector<std::string> box_texts() const { return ui.box_texts(); }
  // Compared with the whole list of boxes, so a failure told twice breaks a test just as one that
  // is not told.
  static std::vector<std::string> failed_once() { return {"Umschalten fehlgeschlagen"}; }

  german_texts texts;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  switching_device device;
  attached_host host{&device};
  std::vector<unsigned> waits;
  // The wait only notes its milliseconds, so the polling takes no real time and the tests can
  // count the polls.
  c_switchable_sets sets{[this](unsigned ms) { waits.push_back(ms); }};
};

TEST_F(SwitchableSets, OpeningShowsTheRelaysValuesAndWhatTheModeLetsTheUserChange) {
  struct opening_case {
    int32_t active_set;
    int32_t mode;
    // In the order active set, mode, set for the active input, set for the inactive input. The
    // sets are indexes from 0, so the relay's set 3 is shown as 2; -1 selects nothing.
    selection shown;
    // Here the relay's number counts, not the index: 3 for set 3 in mode 1, 0 when the active set
    // is outside 1..4, and -1 in the other modes.
    int switchable_active_set;
    bool by_input;
  };
  // The input sets are 1 and 0 in each row because open_with leaves them at the device's own
  // values, the relay's sets 2 and 1.
  const opening_case cases[] = {
      {3, 0, {2, 0, 1, 0}, -1, false},
      {3, 1, {2, 1, 1, 0}, 3, false},
      {4, 2, {3, 2, 1, 0}, -1, true},
      {7, 1, {-1, 1, 1, 0}, 0, false}, // an active set outside 1..4 selects none
      {2, 3, {1, -1, 1, 0}, -1, false}, // a mode without a text selects none
  };
  for (const opening_case& c : cases) {
    const c_switchable_sets::opening& opened = open_with(c.active_set, c.mode);
    const std::string name = "set " + std::to_string(c.active_set) + ", mode " + std::to_string(c.mode);
    EXPECT_EQ(opened.mode_texts, (std::vector<std::string>{"Aus", "Befehl", "Digitaleingang"})) << name;
    EXPECT_EQ(opened.shown.active_set, c.shown.active_set) << name;
    EXPECT_EQ(opened.shown.mode, c.shown.mode) << name;
    EXPECT_EQ(opened.shown.set_input_active, c.shown.set_input_active) << name;
    EXPECT_EQ(opened.shown.set_input_inactive, c.shown.set_input_inactive) << name;
    EXPECT_EQ(opened.switchable_active_set, c.switchable_active_set) << name;
    EXPECT_EQ(opened.switching_by_input, c.by_input) << name;
  }
  EXPECT_FALSE(host.host.wait_cursor_calls.empty()) << "the reading runs under the wait cursor";
}

TEST_F(SwitchableSets, ModeOffAtOpeningWritesOnlyTheModeInASessionOpenedAndSavedHere) {
  open_with(1, 0);
  // Both input sets differ from the 1 and 0 shown, yet they are not written: the mode at opening
  // was 0, and that mode decides, not the one chosen now.
  EXPECT_EQ(sets.apply({0, 1, 3, 3}), outcome::done);
  EXPECT_EQ(device.begun, std::vector<uint16_t>{1});
  EXPECT_EQ(waits, (std::vector<unsigned>{200, 200, 200})) << "polled until the set was loaded";
  EXPECT_EQ(device.writes, (std::vector<switching_device::write>{{Mode, 1}}));
  EXPECT_EQ(device.finishes, std::vector<int32_t>{rpc_save});
  EXPECT_TRUE(device.switches.empty());
  EXPECT_TRUE(box_texts().empty());
  // One pair of on and off comes from the opening, the second from apply.
  EXPECT_EQ(host.host.wait_cursor_calls, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(SwitchableSets, ModeByInputWritesTheModeAndBothInputSetsEvenWhenOneChanged) {
  open_with(1, 2);
  // The input sets go out as index + 1: 3 becomes set 4, and 0 becomes set 1 although it is what
  // the opening showed.
  EXPECT_EQ(sets.apply({0, 2, 3, 0}), outcome::done);
  EXPECT_EQ(device.writes,
            (std::vector<switching_device::write>{{Mode, 2}, {SetInputActive, 4}, {SetInputInactive, 1}}));
  EXPECT_EQ(device.finishes, std::vector<int32_t>{rpc_save});
}

TEST_F(SwitchableSets, NothingChangedOpensNoSessionAndWritesNothing) {
  open_with(1, 2);
  // Exactly what the opening showed: set 1 as index 0, mode 2, and the device's input sets as 1
  // and 0.
  EXPECT_EQ(sets.apply({0, 2, 1, 0}), outcome::done);
  EXPECT_TRUE(device.begun.empty());
  EXPECT_TRUE(device.writes.empty());
  EXPECT_TRUE(device.finishes.empty());
}

TEST_F(SwitchableSets, ASessionThatNeverLoadsIsDiscardedAfterTenPollsAndReportedWithNothingWritten) {
  open_with(1, 0);
  // With -1 the device goes on reporting the set as loading, however often it is asked.
  device.loading_polls = -1;
  EXPECT_EQ(sets.apply({0, 2, -1, -1}), outcome::failed);
  EXPECT_EQ(waits, std::vector<unsigned>(10, 200));
  // One request before the session is begun, then one after each of the ten waits of 200 ms.
  EXPECT_EQ(device.state_requests, 1 + 10);
  EXPECT_TRUE(device.writes.empty());
  EXPECT_EQ(device.finishes, std::vector<int32_t>{0}) << "the session opened here is not left open";
  EXPECT_EQ(box_texts(), failed_once());
}

TEST_F(SwitchableSets, AnEditStartTheRelayRefusesIsReportedWithNothingWritten) {
  open_with(1, 0);
  device.begin_ok = 0;
  EXPECT_EQ(sets.apply({0, 1, -1, -1}), outcome::failed);
  EXPECT_TRUE(waits.empty());
  EXPECT_TRUE(device.writes.empty());
  // The edit start was refused, so there is no session to finish, not even by discarding.
  EXPECT_TRUE(device.finishes.empty());
  EXPECT_EQ(box_texts(), failed_once());
}

TEST_F(SwitchableSets, ARefusedWriteDiscardsTheSessionOpenedHere) {
  open_with(1, 2);
  device.refused_codes = {SetInputActive};
  EXPECT_EQ(sets.apply({0, 1, 2, 1}), outcome::failed);
  // The device notes a write before it refuses it, so the refused set 3 is in the list. The
  // inactive input's index 1, which would go out as set 2, is not tried.
  EXPECT_EQ(device.writes, (std::vector<switching_device::write>{{Mode, 1}, {SetInputActive, 3}}))
      << "nothing more is written after a refusal";
  EXPECT_EQ(device.finishes, std::vector<int32_t>{0}) << "discarded, not half saved";
  EXPECT_EQ(box_texts(), failed_once());
}

TEST_F(SwitchableSets, TheUsersLoadedSessionTakesTheValuesAndStaysOpen) {
  for (const bool refuse : {false, true}) {
    // Assigned in place, so the host's pointer to the device stays valid while the writes and
    // refusals of the round before are gone.
    device = switching_device{};
    device.state = rpc_edit_state::editing;
    if (refuse)
      device.refused_codes = {Mode};
    ui.clear();
    open_with(1, 0);
    EXPECT_EQ(sets.apply({0, 2, -1, -1}), refuse ? outcome::failed : outcome::done) << refuse;
    EXPECT_TRUE(device.begun.empty()) << refuse;
    EXPECT_EQ(device.writes, (std::vector<switching_device::write>{{Mode, 2}})) << refuse;
    EXPECT_TRUE(device.finishes.empty()) << refuse << ": a session this did not open is not finished";
    EXPECT_EQ(box_texts(), refuse ? failed_once() : std::vector<std::string>{}) << refuse;
  }
  // The session was already loaded in both rounds, so there was nothing to poll for.
  EXPECT_TRUE(waits.empty());
}

TEST_F(SwitchableSets, AnotherActiveSetIsSwitchedToInModeByCommandAndItsFailureIsReported) {
  struct switch_case {
    const char* name;
    int32_t result;
    int32_t ok;
    outcome expected;
  };
  // Each failing row spoils just one of the two answers: a completed call with ok 0, and a call
  // without an answer with ok 1. Either alone must make the switch fail.
  const switch_case cases[] = {
      {"accepted", rpc_result::done, 1, outcome::done},
      {"not accepted", rpc_result::done, 0, outcome::failed},
      {"no answer", rpc_result::no_answer, 1, outcome::failed},
  };
  for (const switch_case& c : cases) {
    device.switches.clear();
    device.switch_result = c.result;
    device.switch_ok = c.ok;
    ui.clear();
    open_with(2, 1);
    EXPECT_EQ(sets.apply({3, 1, 1, 0}), c.expected) << c.name;
    // Index 3 is sent as set 4, and sent once even when it fails: there is no second try.
    EXPECT_EQ(device.switches, std::vector<uint16_t>{4}) << c.name;
    EXPECT_EQ(box_texts(), c.expected == outcome::done ? std::vector<std::string>{} : failed_once()) << c.name;
  }
  EXPECT_TRUE(device.begun.empty()) << "neither mode nor input sets changed";

  device.switches.clear();
  open_with(2, 1);
  // Index 1 is set 2, the one the relay was opened with.
  EXPECT_EQ(sets.apply({1, 1, 1, 0}), outcome::done);
  EXPECT_TRUE(device.switches.empty()) << "the set already active";

  open_with(2, 0);
  EXPECT_EQ(sets.apply({3, 0, 1, 0}), outcome::done);
  EXPECT_TRUE(device.switches.empty()) << "outside the mode by command the active set is not switched";
}

TEST_F(SwitchableSets, AnUnreadableStateFailsAtOnceAndAnotherUsersSessionIsToldButTheSwitchGoesOn) {
  open_with(2, 1);
  // Set after the opening, so that only apply meets the unreadable state. Mode, input sets and
  // active set all differ here, and still neither a session nor a switch is begun.
  device.state_result = rpc_result::no_answer;
  EXPECT_EQ(sets.apply({3, 0, 0, 1}), outcome::failed);
  EXPECT_TRUE(device.begun.empty());
  EXPECT_TRUE(device.switches.empty());
  EXPECT_EQ(box_texts(), failed_once());

  ui.clear();
  device.state_result = rpc_result::done;
  device.state = rpc_edit_state::other_user;
  device.begin_ok = 0;
  // The box about the other user's session does not make the outcome a failure, since mode and
  // input sets are unchanged and only the switch is left to do.
  EXPECT_EQ(sets.apply({3, 1, 1, 0}), outcome::done) << "nothing to write; the set switch succeeds";
  EXPECT_EQ(device.switches, std::vector<uint16_t>{4});
  EXPECT_EQ(box_texts(), failed_once());

  ui.clear();
  // Now the mode differs and needs a session. The other user's session and the unwritten mode are
  // two reasons for a box, but only one may appear.
  EXPECT_EQ(sets.apply({3, 0, 1, 0}), outcome::failed) << "the mode cannot be written";
  EXPECT_EQ(box_texts(), failed_once()) << "told once, not twice";
}

TEST_F(SwitchableSets, WithoutADeviceClientNothingHappens) {
  open_with(2, 1);
  // Taken away only after the opening, which needs the client to read the relay's values.
  host.host.client = nullptr;
  EXPECT_EQ(sets.apply({3, 0, 0, 1}), outcome::no_device);
  EXPECT_EQ(device.state_requests, 0);
  EXPECT_TRUE(box_texts().empty());
}

// On the simulated relay: the mode "by command" is stored (the relay restarts for its system
// set), then set 3 is switched to; what the dialog reads when it opens again, and after the
// relay restarted once more, is set 3.
class SwitchableSetsOnARelay : public SimulatedRelayEditTest {
protected:
  // Each call destroys the sets of the call before, so a reference from an earlier opening must
  // not be used afterwards; the test copies the selection it wants to change.
  const c_switchable_sets::opening& open_again() {
    sets.emplace([](unsigned) {});
    return sets->open();
  }
  void wait_for_the_restart() {
    // The relay is first silent and then boots, so the clock has to pass both spans before it can
    // be read again.
    clock.advance(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms);
  }

  german_texts texts;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  std::optional<c_switchable_sets> sets;
};

TEST_F(SwitchableSetsOnARelay, ASwitchedSetIsTheActiveOneWhenTheDialogOpensAgainAlsoAfterARestart) {
  const c_switchable_sets::opening& first = open_again();
  ASSERT_EQ(first.shown.active_set, 0);
  selection by_command = first.shown;
  by_command.mode = 1;
  ASSERT_EQ(sets->apply(by_command), outcome::done);
  // Storing the mode restarted the relay; the next opening would otherwise meet it while it is
  // silent.
  wait_for_the_restart();

  const c_switchable_sets::opening& by_command_now = open_again();
  EXPECT_EQ(by_command_now.shown.mode, 1);
  EXPECT_EQ(by_command_now.switchable_active_set, 1);
  selection set_3 = by_command_now.shown;
  set_3.active_set = 2;
  ASSERT_EQ(sets->apply(set_3), outcome::done);
  EXPECT_EQ(relay->memory().active_set(), 3);

  // No wait is needed here: switching the active set, unlike storing the mode, does not restart
  // the relay.
  EXPECT_EQ(open_again().shown.active_set, 2);
  EXPECT_EQ(sets->opened().switchable_active_set, 3);
  restart_relay();
  wait_for_the_restart();
  EXPECT_EQ(open_again().shown.active_set, 2) << "after a restart";
  EXPECT_TRUE(ui.box_texts().empty());
}

} // namespace
} // namespace plugin_test
