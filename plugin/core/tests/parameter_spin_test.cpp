// The one-unit steps of the spin-value and routing-slot dialogs against a scripted device:
// what is written, when a step ends, and the text shown afterwards.

#include "plugin/core/c_parameter_spin.h"

#include "plugin/core/c_parameter.h"
#include "plugin/core/tests/scripted_parameter_device.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

constexpr uint32_t SpinNumber = 17;
constexpr int32_t SpinType = 5;  // a type the spin-value dialog edits; its text is a choice text
constexpr int32_t RoutingType = 16;

// Refused writes are in the device's record too, so this lists attempts in the order they were
// sent, not values the device kept.
std::vector<int32_t> written_values(const scripted_parameter_device& device) {
  std::vector<int32_t> values;
  for (const auto& write : device.writes)
    values.push_back(write.value);
  return values;
}

class ParameterSpin : public ScriptedDeviceTest {
protected:
  c_parameter parameter_at(int32_t type, int32_t value) {
    // The parameter is built from its number alone, so the scripted type and value have to be in
    // place before the constructor runs.
    device.info = {1, type, value, 0, 7, 1};
    return c_parameter(SpinNumber);
  }
};

struct spin_case {
  const char* name;
  int32_t value;
  int direction;
  // Empty means the device keeps a value as written. With 7 set, the step up from 7 writes 8,
  // finds 7 again, tries 9, and so on up to the twelfth write, 19.
  std::optional<int32_t> device_stores; // the device corrects every write to this value
  int32_t write_accepted;
  std::vector<int32_t> writes;
  // The number before the colon is the element the text was asked with, the one after it the
  // value. The spin dialog asks with element 1, a routing slot with the value itself.
  const char* shown;
};

const spin_case spin_cases[] = {
    {"down at 0 writes nothing", 0, -1, std::nullopt, 1, {}, "choice 1:0"},
    {"step 0 only shows", 4, 0, std::nullopt, 1, {}, "choice 1:4"},
    {"a step the device takes unchanged writes once", 4, +1, std::nullopt, 1, {5}, "choice 1:5"},
    {"a step down the device takes unchanged", 4, -1, std::nullopt, 1, {3}, "choice 1:3"},
    {"up at the maximum stops after 12 corrected writes", 7, +1, 7, 1,
     {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, "choice 1:7"},
    {"corrected steps down never go below 0", 2, -1, 2, 1, {1, 0}, "choice 1:2"},
    {"a refused write ends the step", 4, +1, std::nullopt, 0, {5}, "choice 1:4"},
};

TEST_F(ParameterSpin, EachStepWritesUntilTheDeviceTakesOrRefusesAValueAndShowsWhatItHolds) {
  for (const spin_case& c : spin_cases) {
    // All cases share one device, so its record and both scripted answers are set anew before each
    // step. A leftover correction would turn a single write into a series.
    device.writes.clear();
    device.stored_instead = c.device_stores;
    device.write_accepted = c.write_accepted;
    c_parameter parameter = parameter_at(SpinType, c.value);
    EXPECT_EQ(spin_parameter(parameter, c.direction), c.shown) << c.name;
    EXPECT_EQ(written_values(device), c.writes) << c.name;
    for (const auto& write : device.writes)
      EXPECT_EQ(write.user, plugin_ids::SessionUser) << c.name;
  }
}

TEST_F(ParameterSpin, AStepShowsTheHostsWaitCursorAndAValueWithoutTextShowsUnknown) {
  c_parameter parameter = parameter_at(SpinType, 3);
  // The step from 3 writes 4, and only the text of 4 fails: the write stands and the shown text
  // falls back.
  device.failing_choice = 4;
  EXPECT_EQ(spin_parameter(parameter, +1), unreadable_value_text);
  EXPECT_EQ(written_values(device), std::vector<int32_t>{4});
  EXPECT_EQ(host.wait_cursor_calls, (std::vector<int>{1, 0}));
}

TEST_F(ParameterSpin, AStepWithoutADeviceClientWritesNothingAndShowsUnknown) {
  c_parameter parameter = parameter_at(SpinType, 3);
  // Taken away after the parameter already has its value, so that the step itself meets the
  // missing client.
  host.client = nullptr;
  EXPECT_EQ(spin_parameter(parameter, +1), unreadable_value_text);
  EXPECT_TRUE(device.writes.empty());
}

TEST_F(ParameterSpin, ARoutingSlotStepsByOneAndShowsTheTextAskedWithTheValueAsElement) {
  c_parameter parameter = parameter_at(RoutingType, 3);
  EXPECT_EQ(routing_slot_text(parameter), "choice 3:3");
  // One parameter object goes through all four steps, so each expectation rests on the value the
  // step before left: 3, 4, 5, 4, 3.
  EXPECT_EQ(step_routing_slot(parameter, +1), "choice 4:4");
  EXPECT_EQ(step_routing_slot(parameter, 5), "choice 5:5") << "any positive change adds one";
  EXPECT_EQ(step_routing_slot(parameter, 0), "choice 4:4") << "no change counts as down";
  EXPECT_EQ(step_routing_slot(parameter, -3), "choice 3:3");
  EXPECT_EQ(written_values(device), (std::vector<int32_t>{4, 5, 4, 3}));
  EXPECT_EQ(host.wait_cursor_calls, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST_F(ParameterSpin, ARoutingSlotAtZeroDoesNotGoDownAndARefusedWriteChangesNoText) {
  c_parameter parameter = parameter_at(RoutingType, 0);
  EXPECT_EQ(step_routing_slot(parameter, -1), std::nullopt);
  EXPECT_TRUE(device.writes.empty());

  device.write_accepted = 0;
  // An empty result means the shown text stays as it is. The refused attempt to write 1 is still
  // recorded.
  EXPECT_EQ(step_routing_slot(parameter, +1), std::nullopt);
  EXPECT_EQ(written_values(device), std::vector<int32_t>{1});
}

TEST_F(ParameterSpin, ARoutingSlotWhoseNewValueHasNoTextShowsUnknown) {
  c_parameter parameter = parameter_at(RoutingType, 1);
  device.failing_choice = 2;
  // The value did change to 2 here, so the step returns the fallback text; an empty result would
  // read as "nothing changed". Asking for the text alone does report the failure as empty.
  EXPECT_EQ(step_routing_slot(parameter, +1), unreadable_value_text);
  EXPECT_EQ(routing_slot_text(parameter), std::nullopt);
}

} // namespace
} // namespace plugin_test
