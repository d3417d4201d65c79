// The steps of entering and leaving the parameter mode, ticked by hand against a scripted
// device: which requests go out at which tick, what the status lines say, when OK is offered,
// the save question (asked once), the device that never confirms, and a set out of range;
// then both directions on a simulated relay.

#include "plugin/core/c_param_mode_steps.h"

#include "offline/firmware/par_table.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/parameter_mode_device.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using steps = c_param_mode_steps;
using Log = std::vector<std::string>;

// The dialog as the steps see it.
class recording_view final : public c_param_mode_view {
public:
  void set_status(const std::string& text) override { status = text; }
  void set_second_status(const std::string& text) override { second_status = text; }
  void enable_ok(bool enabled) override { ok_enabled = enabled; }
  void enable_cancel(bool enabled) override { cancel_enabled = enabled; }
  void close_as_ok() override { ++closed_as_ok; }

  // Starts as a text that no test expects, so a comparison with a real status fails when the steps
  // have not set one.
  std::string status = "-";
  std::string second_status;
  // The two flags start opposite to how a finished run leaves them (OK on, Cancel off), so a check
  // at the end proves that the steps changed them.
  bool ok_enabled = false;
  bool cancel_enabled = true;
  // A counter instead of a flag, so that closing twice would show as 2.
  int closed_as_ok = 0;
};

const std::string ReadingInfo = "Lese Info";
const std::string ModeOn = "Parametriermodus eingeschaltet";
const std::string Finished = "Parametrierung abgeschlossen";
const std::string Refused = "Gerät lehnt Parametrierung ab!";

// The member order matters: installed refers to port and host holds the address of device, so both
// are declared after what they use and destroyed before it.
class ParamModeSteps : public ::testing::Test {
protected:
  // Ticks count times; the delays they answer.
  std::vector<unsigned> tick(steps& machine, int count) {
    // Does not stop at NoFurtherTick; a caller that ticks past the end gets that value in the list
    // like any other delay.
    std::vector<unsigned> delays;
    for (int i = 0; i < count; ++i)
      delays.push_back(machine.tick());
    return delays;
  }
  std::vector<zov::ScriptedUiPort::Call> boxes() const { return port.boxes(); }

  german_texts texts;
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  parameter_mode_device device;
  attached_host host{&device};
  recording_view view;
};

// With state 0 the first tick asks for the state, the second sends the begin and the third turns
// the mode on. The fake's state stays 0 after a begin, so reaching step 3 rests on the
// acknowledgement and not on a new state reading.
TEST_F(ParamModeSteps, EnteringFromAFreeDeviceOpensTheSessionOnTheSecondTickAndThenOffersOk) {
  steps machine(view, true, 2);
  EXPECT_EQ(machine.start(), steps::FirstDelay);
  // A second start answers the same delay, which also pins FirstDelay to 200.
  EXPECT_EQ(machine.start(), 200u);

  EXPECT_EQ(machine.tick(), 750u);
  EXPECT_EQ(view.status, ReadingInfo);
  EXPECT_EQ(device.log, (Log{"state"}));

  EXPECT_EQ(machine.tick(), 750u);
  EXPECT_EQ(device.log, (Log{"state", "begin 2"}));
  EXPECT_FALSE(view.ok_enabled);

  // The first of these three ticks reaches step 3; the other two stay there and keep the 750
  // delay, which the log size of 2 below confirms to be without requests.
  EXPECT_EQ(tick(machine, 3), (std::vector<unsigned>{750, 750, 750})) << "OK is offered until the user presses it";
  EXPECT_EQ(machine.step(), 3);
  EXPECT_EQ(view.status, ModeOn);
  EXPECT_TRUE(view.ok_enabled);
  EXPECT_FALSE(view.cancel_enabled);
  EXPECT_EQ(device.log.size(), 2u) << "no request once the session is open";
  // Both requests, the state and the begin, carry the same user code.
  EXPECT_EQ(device.users, (std::vector<int32_t>{3, 3}));
  EXPECT_EQ(view.closed_as_ok, 0);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ParamModeSteps, EnteringOpensTheSessionOfTheSetAndTheSystemSetInTheSessionOfSet1) {
  // Set 0 has no session of its own and maps to "begin 1"; the other sets pass their number
  // through unchanged.
  const struct {
    uint16_t set;
    std::string begin;
  } cases[] = {{0, "begin 1"}, {1, "begin 1"}, {3, "begin 3"}, {4, "begin 4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    // The device is shared by all rounds, so its log is emptied to let every round compare from
    // the start.
    device.log.clear();
    steps machine(view, true, c.set);
    EXPECT_EQ(machine.start(), 200u);
    tick(machine, 3);
    EXPECT_EQ(device.log, (Log{"state", c.begin}));
    EXPECT_EQ(machine.step(), 3);
  }
}

TEST_F(ParamModeSteps, EnteringWhileTheSetIsLoadedCountsAsOnWithoutOpeningASession) {
  // State 2 stands for a loaded set. Two ticks read it and the third turns the mode on without a
  // request, hence two "state" entries and no "begin".
  device.state_now = 2;
  steps machine(view, true, 1);
  machine.tick();
  EXPECT_EQ(view.status, ReadingInfo) << "the first reading is not shown";
  machine.tick();
  EXPECT_EQ(view.status, "Parametersatz ist geladen");
  EXPECT_FALSE(view.ok_enabled);
  machine.tick();
  EXPECT_EQ(view.status, ModeOn);
  EXPECT_TRUE(view.ok_enabled);
  EXPECT_EQ(device.log, (Log{"state", "state"}));
}

// An entry the user ends before OK leaves no session open behind it: the next entry would
// find the set loaded and take it over for whichever set it is asked for.
TEST_F(ParamModeSteps, AnAbandonedEntryDiscardsOnlyTheSessionItOpened) {
  // Two ticks are enough to get the session acknowledged but not yet to offer OK, which is the
  // moment a user could still cancel.
  steps opened(view, true, 2);
  tick(opened, 2);
  ASSERT_EQ(device.log, (Log{"state", "begin 2"}));
  opened.abandon();
  // Discarding an acknowledged session takes two requests in this order: the close without saving,
  // then the session command.
  EXPECT_EQ(device.log, (Log{"state", "begin 2", "finish 0", "session 2,3"}));
  opened.abandon();
  EXPECT_EQ(device.log.size(), 4u) << "once";

  device.log.clear();
  device.begin_ack = 0; // refused: the half-opened session is discarded at once
  steps refused(view, true, 3);
  // The "finish 0" expected below is sent within the second tick, right after the refused begin.
  // The abandon adds nothing, and no session command follows because no session was open.
  tick(refused, 2);
  refused.abandon();
  EXPECT_EQ(device.log, (Log{"state", "begin 3", "finish 0"}));

  device.log.clear();
  device.state_now = 2; // loaded before this entry: not its own
  steps found(view, true, 1);
  // Three ticks bring this entry to the mode being on, yet abandoning it sends nothing, because it
  // never sent a begin.
  tick(found, 3);
  found.abandon();
  EXPECT_EQ(device.log, (Log{"state", "state"}));

  device.log.clear();
  device.state_now = 0;
  // For the leaving direction an abandon before the first tick must not touch the device.
  steps leaving(view, false, 1);
  leaving.abandon();
  EXPECT_TRUE(device.log.empty());
}

TEST_F(ParamModeSteps, EnteringShowsABusyOrForeignStateAndWaitsUntilTheDeviceIsFree) {
  // States 9 and -1 are outside the known ones and share one text; they make the entry wait just
  // like the busy states do.
  const struct {
    int32_t state;
    std::string text;
  } cases[] = {{1, "Parametersatz wird geladen"},
               {3, "Parametersatz wird bearbeitet"},
               {4, "Parametersatz plausibel"},
               {9, "Unbekannter Parameterzustand"},
               {-1, "Unbekannter Parameterzustand"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    device.log.clear();
    device.state_now = c.state;
    // The previous round ended with OK enabled and Cancel disabled, which would break the checks
    // of this round.
    view = recording_view{};
    steps machine(view, true, 2);
    EXPECT_EQ(tick(machine, 10), std::vector<unsigned>(10, 750u));
    EXPECT_EQ(view.status, c.text);
    EXPECT_FALSE(view.ok_enabled);
    EXPECT_TRUE(view.cancel_enabled);
    EXPECT_EQ(device.log, Log(10, "state"));

    device.state_now = 0; // the other user is done
    // The three ticks are the reading of state 0, the begin and the offer of OK.
    tick(machine, 3);
    EXPECT_EQ(view.status, ModeOn);
    EXPECT_TRUE(view.ok_enabled);
    EXPECT_EQ(device.log.back(), "begin 2");
  }
}

// The first tick reads the state, and the next two each send a begin and, on its refusal, a
// "finish 0". The step stays at 2, so the state is not asked again before the retry.
TEST_F(ParamModeSteps, ARefusedSessionIsDiscardedAndAskedForAgainEveryTick) {
  device.begin_ack = 0;
  steps machine(view, true, 3);
  tick(machine, 3);
  EXPECT_EQ(view.status, Refused);
  EXPECT_EQ(device.log, (Log{"state", "begin 3", "finish 0", "begin 3", "finish 0"}));
  EXPECT_EQ(machine.step(), 2);
  EXPECT_FALSE(view.ok_enabled);

  // Once the device agrees, one more "begin 3" makes the sixth log entry and the following tick
  // turns the mode on without a request.
  device.begin_ack = 1;
  tick(machine, 2);
  EXPECT_EQ(view.status, ModeOn);
  EXPECT_EQ(device.log.size(), 6u);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ParamModeSteps, FailedRequestsAndAMissingClientKeepTheStepAndShowNothingNew) {
  steps machine(view, true, 1);
  device.state_result = rpc_result::no_answer;
  tick(machine, 2);
  EXPECT_EQ(machine.step(), 0);
  device.state_result = rpc_result::done;
  machine.tick();
  // The fake still sets the acknowledgement to 1 here, so staying at step 2 shows that the result
  // of the call is checked first. The status also stays as it was: a failed call is not shown as a
  // refusal.
  device.begin_result = rpc_result::busy;
  tick(machine, 2);
  EXPECT_EQ(machine.step(), 2);
  EXPECT_EQ(view.status, ReadingInfo);

  // Without a client the ticks must skip the request and still answer the normal delay, so that
  // the entry goes on from step 2 when the client is back.
  host.host.client = nullptr;
  const std::size_t asked = device.log.size();
  EXPECT_EQ(tick(machine, 3), std::vector<unsigned>(3, 750u)) << "the timer keeps running";
  EXPECT_EQ(device.log.size(), asked);
  EXPECT_EQ(machine.step(), 2);
  host.host.client = &device;
  device.begin_result = rpc_result::done;
  tick(machine, 2);
  EXPECT_EQ(view.status, ModeOn);
}

// One tick does all of the closing: the question if there were changes, "finish 0", "session 2,3"
// and the reset of restart_dialog. The second tick reports the end.
TEST_F(ParamModeSteps, LeavingWithoutSavingDiscardsTheSessionSendsTheSessionCommandAndClearsTheRestart) {
  const struct {
    const char* name;
    bool changed;
    int answer; // to the save question; 0: none asked
  } cases[] = {{"nothing changed", false, 0}, {"changes the user does not keep", true, zov::IdNo}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device.log.clear();
    port.clear();
    view = recording_view{};
    // The plug-in state outlives a machine, so both fields are set anew for every round;
    // restart_dialog starts at 1 to make its clearing visible.
    plugin_state().changed = c.changed;
    plugin_state().restart_dialog = 1;
    if (c.answer)
      port.answer_box(c.answer);
    steps machine(view, false, 2);
    EXPECT_EQ(machine.start(), 200u);

    EXPECT_EQ(machine.tick(), 750u);
    EXPECT_EQ(device.log, (Log{"finish 0", "session 2,3"}));
    EXPECT_EQ(plugin_state().restart_dialog, 0);
    EXPECT_EQ(boxes().size(), c.answer ? 1u : 0u);
    EXPECT_FALSE(machine.save());
    EXPECT_TRUE(machine.session_closed());

    EXPECT_EQ(machine.tick(), steps::NoFurtherTick);
    EXPECT_EQ(machine.step(), 4);
    EXPECT_EQ(view.status, Finished);
    EXPECT_TRUE(view.ok_enabled);
    EXPECT_FALSE(view.cancel_enabled);
    EXPECT_EQ(view.closed_as_ok, 0);
    // A tick after the end is harmless: it repeats NoFurtherTick and sends nothing.
    EXPECT_EQ(machine.tick(), steps::NoFurtherTick);
    EXPECT_EQ(device.log.size(), 2u) << "nothing after the last step";
  }
}

TEST_F(ParamModeSteps, LeavingWithYesSavesAndWaitsUntilTheDeviceHasTakenTheSet) {
  // States 0 and 4 both count as taken here, although state 4 makes an entry wait.
  const int32_t taken_states[] = {0, 4};
  for (const int32_t taken : taken_states) {
    SCOPED_TRACE(taken);
    device.log.clear();
    port.clear();
    view = recording_view{};
    plugin_state().changed = 1;
    port.answer_box(zov::IdYes);
    // The first tick sends the save without reading a state. The next two read 1 and 3 and stay at
    // step 1, the fourth reads the taken state and goes to step 3, and the fifth finishes.
    device.states = {1, 3, taken};
    steps machine(view, false, 3);

    machine.tick();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Sie haben Schutzparametersatz 3 geändert.\n"
                               "Sollen diese Änderungen nun gespeichert werden?");
    EXPECT_EQ(boxes()[0].caption, "") << "the application's title";
    EXPECT_EQ(boxes()[0].flags, zov::mb::YesNo | zov::mb::IconQuestion);
    EXPECT_EQ(device.log, (Log{"finish 1"}));
    EXPECT_TRUE(machine.save());
    EXPECT_TRUE(machine.session_closed());

    EXPECT_EQ(tick(machine, 2), (std::vector<unsigned>{750, 750}));
    EXPECT_EQ(view.status, "Parametersatz wird bearbeitet");
    EXPECT_EQ(machine.step(), 1);
    machine.tick();
    EXPECT_EQ(machine.step(), 3);
    EXPECT_EQ(machine.tick(), steps::NoFurtherTick);
    EXPECT_EQ(view.status, Finished);
    EXPECT_TRUE(view.ok_enabled);
    EXPECT_EQ(view.closed_as_ok, 0);
    EXPECT_EQ(device.log, (Log{"finish 1", "state", "state", "state"})) << "no session command after a save";
    EXPECT_EQ(boxes().size(), 1u);
  }
}

TEST_F(ParamModeSteps, TheSystemSetIsNamedInTheSaveQuestion) {
  plugin_state().changed = 1;
  port.answer_box(zov::IdNo);
  steps machine(view, false, 0);
  machine.tick();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Sie haben Systemparametersatz geändert.\n"
                             "Sollen diese Änderungen nun gespeichert werden?");
}

// The first tick asks and saves, the second reads state 0 as taken and the third closes the
// dialog. Unlike a discard, a save leaves restart_dialog set.
TEST_F(ParamModeSteps, APendingRestartClosesTheDialogAsOkOnceTheSavedSetIsTaken) {
  plugin_state().changed = 1;
  plugin_state().restart_dialog = 1;
  port.answer_box(zov::IdYes);
  steps machine(view, false, 0);
  tick(machine, 2);
  EXPECT_EQ(view.closed_as_ok, 0);
  EXPECT_EQ(machine.tick(), steps::NoFurtherTick);
  EXPECT_EQ(view.status, Finished);
  EXPECT_EQ(view.closed_as_ok, 1);
  EXPECT_EQ(plugin_state().restart_dialog, 1) << "the opener shows the restart dialog";
  EXPECT_TRUE(machine.save());
}

// The relay restarts as soon as the saved system set is taken, and falls silent.
TEST_F(ParamModeSteps, ARelayFallingSilentWhileItsRestartIsPendingLeavesTheWaitToTheRestartDialog) {
  for (const bool restart_pending : {true, false}) {
    SCOPED_TRACE(restart_pending ? "restart pending" : "no restart pending");
    view = recording_view{};
    port.clear();
    plugin_state().changed = 1;
    plugin_state().restart_dialog = restart_pending ? 1 : 0;
    port.answer_box(zov::IdYes);
    // The previous round left the device silent, so it has to answer again before the new save.
    device.state_result = rpc_result::done;
    steps machine(view, false, 0);
    machine.start();
    machine.tick(); // the question and the save
    // The fake still writes state 0, which would count as taken; only the failed result tells the
    // steps that nothing was read. Without a pending restart they therefore keep polling.
    device.state_result = rpc_result::no_answer;
    machine.tick();
    EXPECT_EQ(machine.tick() == steps::NoFurtherTick, restart_pending);
    EXPECT_EQ(view.closed_as_ok, restart_pending ? 1 : 0);
  }
}

TEST_F(ParamModeSteps, ARefusedCloseRepeatsWithTheAnswerGivenOnce) {
  const struct {
    const char* name;
    int answer;
    Log repeated;
  } cases[] = {{"save", zov::IdYes, {"finish 1", "finish 1", "finish 1"}},
               {"discard", zov::IdNo, {"finish 0", "finish 0", "finish 0", "session 2,3"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device.log.clear();
    port.clear();
    view = recording_view{};
    plugin_state().changed = 1;
    port.answer_box(c.answer);
    // Two closes are answered but not taken; after that the queue is empty and the fake takes the
    // third. The session command follows only the discard that was taken, never a refused one.
    device.finish_answers = {{rpc_result::done, 0}, {rpc_result::done, 0}};
    steps machine(view, false, 1);

    tick(machine, 2);
    EXPECT_EQ(view.second_status, Refused);
    EXPECT_EQ(machine.step(), 0);
    EXPECT_FALSE(machine.session_closed());
    machine.tick();
    EXPECT_EQ(device.log, c.repeated);
    EXPECT_EQ(boxes().size(), 1u) << "the question is asked once";
    EXPECT_TRUE(machine.session_closed());
    EXPECT_EQ(machine.save(), c.answer == zov::IdYes);
  }
}

TEST_F(ParamModeSteps, ADeviceThatNeverReportsTheSavedSetTakenIsGivenUpWithAMessage) {
  plugin_state().changed = 1;
  port.answer_box(zov::IdYes);
  // State 1 is repeated on every poll, so the wait can end only through the limit.
  device.state_now = 1;
  steps machine(view, false, 2);
  machine.tick();
  // One poll short of the limit, to show that the next tick and no earlier one gives up.
  tick(machine, steps::LeavePollLimit - 1);
  EXPECT_EQ(boxes().size(), 1u) << "only the question so far";
  EXPECT_EQ(machine.step(), 1);

  EXPECT_EQ(machine.tick(), 750u);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "Das Gerät hat das Ende des Parametriermodus nicht bestätigt.");
  EXPECT_EQ(machine.step(), 3);
  EXPECT_EQ(machine.tick(), steps::NoFurtherTick);
  EXPECT_EQ(view.status, Finished);
  EXPECT_TRUE(view.ok_enabled);
  // The last tick sends no state request, so the count equals the limit exactly.
  EXPECT_EQ(std::count(device.log.begin(), device.log.end(), "state"), steps::LeavePollLimit);
}

TEST_F(ParamModeSteps, ASetAbove4IsAnInternalErrorWithoutAnyDeviceRequest) {
  for (const bool enter : {true, false}) {
    SCOPED_TRACE(enter);
    // With a change pending, a leave would normally ask the save question, so the empty box list
    // proves that the range check comes first.
    plugin_state().changed = 1;
    // 5 is the first number out of range; set 4 is accepted by the entry test above.
    steps machine(view, enter, 5);
    EXPECT_EQ(machine.start(), steps::NoFurtherTick);
    EXPECT_EQ(view.status, "Interner Fehler!");
    EXPECT_EQ(machine.tick(), steps::NoFurtherTick);
    EXPECT_TRUE(device.log.empty());
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(view.ok_enabled);
  }
}

// Both directions on a simulated relay: a value written in the session is kept only when the
// user saves it.
class ParamModeOnARelay : public SimulatedRelayEditTest {
protected:
  struct change {
    int32_t code = 0;
    int32_t before = 0;
    int32_t after = 0;
  };

  // Runs the steps until they stop or offer OK; answers the ticks it took.
  int run(steps& machine) {
    // The view must be fresh, because an OK flag left from an earlier machine would end the run
    // after its first tick. The limit of 20 turns a machine that never finishes into -1 instead of
    // a hang.
    machine.start();
    for (int ticks = 1; ticks <= 20; ++ticks)
      if (machine.tick() == steps::NoFurtherTick || view.ok_enabled)
        return ticks;
    return -1;
  }
  int32_t edit_state() {
    // Preset to -1 so that a call that fails to fill it is not mistaken for a real state.
    int32_t state = -1;
    EXPECT_EQ(relay_client.get_edit_state(plugin_ids::SessionUser, &state), rpc_result::done);
    return state;
  }
  // Reads from the relay's engine directly, so the check does not depend on the client that wrote
  // the value.
  int32_t value_of(int32_t code) { return relay->engine().read_checked(code, 1, 1).value; }
  // Writes another value into the first protection parameter of set 1 that takes one, as an
  // edit of the plug-in does (the changed flag too).
  change write_one() {
    fw::par_engine& engine = relay->engine();
    for (int32_t code = 1; code < relay->profile().end_code; ++code) {
      // The lookup may answer a definition with another code, so the code is compared before the
      // definition is used.
      const fw::par_definition& definition = engine.table().find(code);
      if (definition.code != code || fw::par_table::kind_of(definition) != fw::set_kind::protection ||
          fw::par_table::is_bit_field(definition))
        continue;
      const fw::par_info info = engine.read_checked(code, 1, 1);
      // A range with a single value offers nothing else to write.
      if (!info.valid || info.minimum >= info.maximum)
        continue;
      // Always differs from the current value: in a range of 0 to 10, a value of 5 becomes 0 and a
      // value of 0 becomes 10.
      const int32_t after = info.value == info.minimum ? info.maximum : info.minimum;
      int32_t written = 0;
      int32_t corrected = 0;
      // A value that the relay refused or corrected does not count, and the search goes on with
      // the next code.
      if (relay_client.write_parameter(plugin_ids::SessionUser, code, 1, after, &written, &corrected) == rpc_result::done &&
          written == 1 && corrected == 0) {
        // Without this flag the leaving steps would not ask the save question and would discard
        // the value.
        plugin_state().changed = 1;
        return {code, info.value, after};
      }
    }
    ADD_FAILURE() << "no parameter took another value";
    return {};
  }

  german_texts texts;
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  recording_view view;
};

TEST_F(ParamModeOnARelay, EnteringOpensTheSessionAndLeavingKeepsWhatWasWrittenOnlyWhenTheUserSaves) {
  // Both rounds use the same relay, so the second starts from what the first one saved; before is
  // read anew in each round for that reason.
  for (const int answer : {zov::IdYes, zov::IdNo}) {
    SCOPED_TRACE(answer == zov::IdYes ? "saved" : "discarded");
    view = recording_view{};
    steps enter(view, true, 1);
    EXPECT_EQ(run(enter), 3) << "state, session, OK";
    EXPECT_EQ(view.status, ModeOn);
    EXPECT_EQ(edit_state(), rpc_edit_state::editing);

    const change written = write_one();
    // Clears the OK flag set by the entry, which would otherwise stop the next run too early.
    view = recording_view{};
    port.answer_box(answer);
    steps leave(view, false, 1);
    EXPECT_GT(run(leave), 0);
    EXPECT_EQ(view.status, Finished);
    EXPECT_EQ(leave.save(), answer == zov::IdYes);
    EXPECT_TRUE(leave.session_closed());
    EXPECT_EQ(edit_state(), rpc_edit_state::none);
    EXPECT_EQ(value_of(written.code), answer == zov::IdYes ? written.after : written.before);
  }
}

} // namespace
} // namespace plugin_test
