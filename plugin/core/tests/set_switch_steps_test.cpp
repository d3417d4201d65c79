// The wait while the device switches its active protection set twice, ticked by hand: both
// switches, a refused switch, the sets it takes, the time limit with its message, and the two
// switches on a simulated relay.

#include "plugin/core/c_set_switch_steps.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/parameter_mode_device.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plugin_test {
namespace {

using switch_steps = c_set_switch_steps;
using Log = std::vector<std::string>;

// Counts instead of setting a flag, so that closing twice would be noticed.
struct counting_view final : c_set_switch_view {
  void close() override { ++closed; }
  int closed = 0;
};

class SetSwitchSteps : public ::testing::Test {
protected:
  // Ticks on even after NoFurtherTick, so the caller's count must fit the expected end.
  std::vector<unsigned> tick(int count) {
    std::vector<unsigned> delays;
    for (int i = 0; i < count; ++i)
      delays.push_back(machine.tick());
    return delays;
  }

  german_texts texts;
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  // The order matters: host takes the address of device, and machine is built on view, so each
  // must be declared after what it uses.
  parameter_mode_device device;
  attached_host host{&device};
  counting_view view;
  switch_steps machine{view};
};

TEST_F(SetSwitchSteps, SwitchesToTheFirstSetThenToTheSecondAndClosesAtTheNextTick) {
  machine.set_sets(3, 1);
  EXPECT_EQ(machine.tick(), 500u);
  EXPECT_EQ(machine.current_state(), switch_steps::state::second_set);
  EXPECT_EQ(machine.tick(), 500u);
  EXPECT_EQ(machine.current_state(), switch_steps::state::done);
  EXPECT_EQ(view.closed, 0);
  EXPECT_EQ(machine.tick(), switch_steps::NoFurtherTick);
  EXPECT_EQ(view.closed, 1);
  EXPECT_EQ(device.log, (Log{"switch 3", "switch 1"}));
  // These are the user numbers sent with the two requests, not set numbers: both are 3 although
  // the second set is 1.
  EXPECT_EQ(device.users, (std::vector<int32_t>{3, 3}));
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(SetSwitchSteps, ARefusedOrFailedSwitchRepeatsAtTheNextTick) {
  machine.set_sets(2, 4);
  // One answer per request. Tick 1 is refused, tick 2 fails although its flag is 1, and tick 3
  // succeeds. Tick 4 is busy, tick 5 finds the list used up and is accepted, and tick 6 closes. A
  // switch therefore needs both the result done and a flag other than 0.
  device.switch_answers = {{rpc_result::done, 0}, {rpc_result::no_answer, 1}, {rpc_result::done, 1}, {rpc_result::busy, 0}};
  EXPECT_EQ(tick(6), (std::vector<unsigned>{500, 500, 500, 500, 500, switch_steps::NoFurtherTick}));
  EXPECT_EQ(device.log, (Log{"switch 2", "switch 2", "switch 2", "switch 4", "switch 4"}));
  EXPECT_EQ(view.closed, 1);

  device.log.clear();
  host.host.client = nullptr;
  counting_view idle_view;
  switch_steps idle(idle_view);
  idle.set_sets(2, 4);
  EXPECT_EQ(idle.tick(), 500u) << "without a client the wait goes on";
  EXPECT_EQ(idle.current_state(), switch_steps::state::first_set);
  EXPECT_TRUE(device.log.empty());
}

TEST_F(SetSwitchSteps, SetsOutsideTheProtectionSetsAreNotTaken) {
  // The first set must be 1 to 4, while the second may also be 0. A pair with one bad number is
  // dropped whole: after 0, 2 the earlier pair 3, 1 is still in force, and the valid 2 is not
  // taken over.
  const struct {
    uint16_t first;
    uint16_t second;
    Log asked;
  } cases[] = {{1, 4, {"switch 1", "switch 4"}},
               {4, 0, {"switch 4", "switch 0"}},
               {0, 2, {"switch 3", "switch 1"}},
               {2, 5, {"switch 3", "switch 1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
    device.log.clear();
    counting_view each_view;
    switch_steps each(each_view);
    each.set_sets(3, 1);
    each.set_sets(c.first, c.second);
    each.tick();
    each.tick();
    EXPECT_EQ(device.log, c.asked);
  }
}

TEST_F(SetSwitchSteps, ADeviceThatNeverAcceptsEndsTheWaitOnThe22ndTickWithAMessage) {
  machine.set_sets(2, 1);
  // Thirty refusals are more than the wait can use up, so the device does not fall back to
  // accepting before the limit is reached.
  device.switch_answers.assign(30, {rpc_result::done, 0});
  EXPECT_EQ(tick(21), std::vector<unsigned>(21, 500u)) << "10.5 s have not passed the limit of 10 s";
  EXPECT_TRUE(port.boxes().empty());
  EXPECT_EQ(view.closed, 0);

  EXPECT_EQ(machine.tick(), switch_steps::NoFurtherTick);
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.boxes()[0].text, "Schon lange genug gewartet \n"
                                  "Der Parametersatz wurde möglicherweise nicht neu geladen.");
  EXPECT_EQ(port.boxes()[0].flags, zov::mb::Ok);
  EXPECT_EQ(view.closed, 1);
  // The last tick checks the limit before it would ask again, so 22 ticks make 21 requests.
  EXPECT_EQ(device.log.size(), 21u) << "no request at the last tick";
}

class SetSwitchOnARelay : public SimulatedRelayEditTest {
protected:
  counting_view view;
  switch_steps machine{view};
};

TEST_F(SetSwitchOnARelay, TheRelaySwitchesToTheFirstSetAndBackToTheSecond) {
  machine.set_sets(4, 1);
  EXPECT_EQ(machine.tick(), 500u);
  // Read from the relay's memory between the ticks, so the test proves that each switch took
  // effect and not merely that it was requested.
  EXPECT_EQ(relay->memory().active_set(), 4);
  EXPECT_EQ(machine.tick(), 500u);
  EXPECT_EQ(relay->memory().active_set(), 1);
  EXPECT_EQ(machine.tick(), switch_steps::NoFurtherTick);
  EXPECT_EQ(view.closed, 1);
}

} // namespace
} // namespace plugin_test
