// The parameter accessor against a scripted device: how each type reads and writes, when the
// description is read again, the texts and the restart flag.

#include "plugin/core/c_parameter.h"

#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/tests/scripted_parameter_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace plugin_test {
namespace {

// Checks how the accessor turns a device's description of a parameter into numbers and texts, and
// a number back into the raw value it sends. The description and the unit are kept after their
// first use; the tests count device requests to find which calls drop them and which leave them.
// Failures come back as 0 or 0.0, and texts start as "untouched" where a test must show that a
// failure left them alone. The plug-in's shared state is checked where a write or a change has to
// set a flag.
constexpr uint32_t Number = 17;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class Parameter : public ScriptedDeviceTest {
protected:
  // The description the device answers: in use, with a value but no limits.
  void describe(int32_t type, int32_t raw, uint16_t factor) { device.info = {1, type, raw, 0, 0, factor}; }
};

struct type_case {
  int32_t type;
  int32_t raw;
  uint16_t factor;
  int text_result;
  const char* text; // "untouched": the text was left as it was
  double value;
  double written;                  // the display value written
  std::optional<int32_t> raw_sent; // nullopt: refused without a device call
};

// Read at element 2, so the choice texts show which element they were asked for.
const type_case type_cases[] = {
    {1, 0xFFF6, 1, 1, "-10", -10.0, -10.0, 0xFFF6},
    {1, 0xFFF6, 10, 1, "-1.000000", -1.0, -1.0, 0xFFF6},
    {1, 0x12345, 1, 1, "9029", 9029.0, 32767.0, 0x7FFF}, // only the low 16 bits count
    {1, 0, 1, 1, "0", 0.0, 32768.0, std::nullopt},       // outside the signed 16-bit range
    {1, 0, 1, 1, "0", 0.0, -32769.0, std::nullopt},
    {2, 0xFFF6, 1, 1, "65526", 65526.0, 65535.0, 0xFFFF},
    {2, 0, 1, 1, "0", 0.0, 65536.0, std::nullopt}, // never wrapped to 0
    {2, 0, 1, 1, "0", 0.0, -1.0, std::nullopt},
    {2, 25, 10, 1, "2.500000", 2.5, 2.5, 25},
    {2, 2, 1, 1, "2", 2.0, 2.5, 3}, // rounded to the nearest raw value, a half away from 0
    {2, 29, 100, 1, "0.290000", 0.29, 0.29, 29},
    {2, 0, 100, 1, "0.000000", 0.0, 0.284, 28},
    {2, 0, 1, 1, "0", 0.0, NaN, std::nullopt},
    {2, 17, 0, 0, "untouched", 0.0, 1.0, std::nullopt}, // factor 0: no numbers at all
    {3, -10, 1, 1, "-10", -10.0, -2147483648.0, INT32_MIN},
    {3, -10, 10, 1, "-1.000000", -1.0, 214748364.0, INT32_MAX - 7},
    {3, 0, 1, 1, "0", 0.0, 2147483648.0, std::nullopt},
    {4, -1, 1, 1, "4294967295", 4294967295.0, 4294967295.0, -1},
    {4, 0, 1, 1, "0", 0.0, -1.0, std::nullopt},
    {5, 0xFFFF, 1, 1, "choice 1:65535", -1.0, 3.0, 3},
    {5, 2, 10, 1, "choice 1:2", 2.0, 3.0, 3}, // the factor scales only the numeric types
    {15, 4, 1, 1, "Nennstrom", 4.0, 5.0, 5},
    {26, 1, 1, 1, "choice 2:1", 1.0, 0.0, 0},
    {27, 1, 1, 1, "choice 2:1", 0.0, 1.0, 1},
    {30, 1, 1, 1, "choice 2:1", 0.0, 1.0, 1},
    {37, 0xFFFE, 1, 0, "-~", -2.0, 5.0, 5},
    {40, 3, 1, 0, "-~", 3.0, -1.0, 0xFFFF},
    {46, 1, 1, 0, "-~", 0.0, 1.0, std::nullopt},
    {0, 5, 1, 0, "-~", 0.0, 1.0, std::nullopt},
    {53, 5, 1, 0, "-~", 0.0, 1.0, std::nullopt},
};

// Examples from the table: raw 0xFFF6 is -10 for type 1, which reads the low 16 bits as signed,
// and 65526 for type 2, which reads them as unsigned; factor 10 turns the first into -1.0. Raw
// 0x12345 keeps only 0x2345, which is 9029.
TEST_F(Parameter, EachTypeReadsAsTextAndNumberAndWritesItsRawValue) {
  for (const type_case& c : type_cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + ", raw " + std::to_string(c.raw) + ", factor " +
                 std::to_string(c.factor) + ", writing " + std::to_string(c.written));
    describe(c.type, c.raw, c.factor);
    device.writes.clear();
    c_parameter parameter(Number);
    parameter.select_index(2);

    std::string text = "untouched";
    EXPECT_EQ(parameter.get_value_text(text), c.text_result);
    EXPECT_EQ(text, c.text);
    // The number need not follow the text: for type 27, raw 1 gives the text of choice 1 but the
    // number 0, and for type 5, raw 0xFFFF gives choice 65535 but the number -1.
    EXPECT_DOUBLE_EQ(parameter.get_value(), c.value);
    // For the numeric types, writing multiplies by the factor and rounds, 0.284 * 100 = 28.4
    // giving 28, and a result outside the type's range is refused, not cut to fit.
    EXPECT_EQ(parameter.write_value(c.written), c.raw_sent ? 1 : 0);
    if (c.raw_sent) {
      ASSERT_EQ(device.writes.size(), 1u);
      // Negative 16-bit values travel without sign extension, -10 as 0xFFF6, whereas type 4 sends
      // 4294967295 as -1 because the field is a signed 32-bit one.
      EXPECT_EQ(device.writes[0].value, *c.raw_sent);
      EXPECT_EQ(device.writes[0].user, plugin_ids::SessionUser);
      EXPECT_EQ(device.writes[0].code, static_cast<int32_t>(Number));
      EXPECT_EQ(device.writes[0].element, 2);
    } else {
      EXPECT_TRUE(device.writes.empty());
    }
  }
}

TEST_F(Parameter, OnlyTheNumericTypesHaveLimitsAndAChoiceShowsItsCurrentTextForThem) {
  // 0xFFEC is -20 in signed 16 bits, and factor 10 makes it -2.0; the maximum 100 becomes 10.0.
  device.info = {1, 1, 0xFFF6, 0xFFEC, 100, 10};
  c_parameter number(Number);
  std::string text;
  EXPECT_DOUBLE_EQ(number.get_min(), -2.0);
  EXPECT_DOUBLE_EQ(number.get_max(), 10.0);
  ASSERT_EQ(number.get_min_unit_text(text), 1);
  EXPECT_EQ(text, "-2.000000 A");
  ASSERT_EQ(number.get_max_text(text), 1);
  EXPECT_EQ(text, "10.000000");

  // The description carries a maximum of 3, but type 5 has no numeric limits: get_max() gives 0
  // and the limit text is that of the current choice, 1.
  device.info = {1, 5, 1, 0, 3, 1};
  c_parameter choice(Number);
  EXPECT_DOUBLE_EQ(choice.get_min(), 0.0);
  EXPECT_DOUBLE_EQ(choice.get_max(), 0.0);
  ASSERT_EQ(choice.get_max_text(text), 1);
  EXPECT_EQ(text, "choice 1:1");
}

TEST_F(Parameter, AParameterTheDeviceDoesNotUseShowsThreeDashes) {
  device.info = {0, 26, 1, 0, 1, 1};
  c_parameter parameter(Number);
  std::string text;
  ASSERT_EQ(parameter.get_value_text(text), 1);
  EXPECT_EQ(text, c_parameter::not_in_use_text);
}

TEST_F(Parameter, NumberZeroAndAMissingDeviceClientFailEveryOperationWithoutADeviceCall) {
  auto expect_all_fail = [](c_parameter& parameter) {
    std::string text = "untouched";
    EXPECT_EQ(parameter.read_info(), 0);
    EXPECT_EQ(parameter.get_name_text(text), 0);
    EXPECT_EQ(parameter.get_value_unit_text(text), 0);
    EXPECT_EQ(parameter.get_current_choice_text(1, text), 0);
    EXPECT_EQ(parameter.get_choice_texts2(text, text), 0);
    EXPECT_EQ(text, "untouched");
    EXPECT_DOUBLE_EQ(parameter.get_value(), 0.0);
    EXPECT_DOUBLE_EQ(parameter.get_max(), 0.0);
    EXPECT_EQ(parameter.get_choice_count(), 0);
    EXPECT_EQ(parameter.write_value(1.0), 0);
  };
  c_parameter none;
  expect_all_fail(none);
  EXPECT_EQ(device.calls, 0);

  // A host of version 1 lends no device client to the accessor.
  fake_exe_interface old_host(1);
  // The client is there, so the host's version alone causes the failure; the accessor does not
  // even ask for it, as the last count shows.
  old_host.client = &device;
  c_exe_interface_holder::attach(&old_host);
  c_parameter parameter(Number);
  expect_all_fail(parameter);
  EXPECT_EQ(device.calls, 0);
  EXPECT_EQ(old_host.client_requests, 0);
}

TEST_F(Parameter, TheDescriptionIsReadOnceUntilItsIdentityChanges) {
  describe(2, 5, 1);
  c_parameter parameter(Number);
  std::string text;
  parameter.get_value_text(text);
  parameter.get_value();
  parameter.get_max_unit_text(text);
  parameter.select_index(1); // unchanged
  parameter.select_set(1);   // unchanged
  parameter.get_value();
  // Text, value and maximum share one description, and selecting the element or set already
  // selected does not drop it.
  ASSERT_EQ(device.info_requests.size(), 1u);
  EXPECT_EQ(device.info_requests[0].set, 1);
  EXPECT_EQ(device.info_requests[0].element, 1);

  parameter.select_index(3);
  parameter.get_value();
  parameter.select_set(0);
  parameter.get_value();
  ASSERT_EQ(device.info_requests.size(), 3u);
  EXPECT_EQ(device.info_requests[2].set, 0);
  EXPECT_EQ(device.info_requests[2].element, 3);

  parameter.set_number(18); // starts again at element 1, keeps the set
  parameter.get_value();
  ASSERT_EQ(device.info_requests.size(), 4u);
  EXPECT_EQ(device.info_requests[3].code, 18);
  EXPECT_EQ(device.info_requests[3].set, 0);
  EXPECT_EQ(device.info_requests[3].element, 1);
}

TEST_F(Parameter, TheUnitIsReadOnceAndAgainAfterTheIdentityChanges) {
  describe(2, 5, 1);
  c_parameter parameter(Number);
  std::string text;
  parameter.get_value_unit_text(text);
  parameter.get_min_unit_text(text);
  EXPECT_EQ(device.unit_requests, 1);
  // Setting a number drops the kept unit even when it is the same number; select_index() with an
  // unchanged element keeps the description.
  parameter.set_number(Number);
  parameter.get_unit_text(text);
  EXPECT_EQ(device.unit_requests, 2);
}

TEST_F(Parameter, AFailedDeviceCallDropsTheDescriptionSoTheNextUseReadsAgain) {
  describe(2, 5, 1);
  c_parameter parameter(Number);
  std::string text;
  device.name_result = rpc_result::busy;
  EXPECT_EQ(parameter.get_name_text(text), 0);
  EXPECT_EQ(device.info_requests.size(), 1u);
  parameter.get_value();
  EXPECT_EQ(device.info_requests.size(), 2u);

  device.info_result = rpc_result::busy;
  parameter.read_info();
  EXPECT_DOUBLE_EQ(parameter.get_value(), 0.0);
  // Request three is read_info(), four is get_value() trying again, since a failed read keeps
  // nothing to answer from.
  EXPECT_EQ(device.info_requests.size(), 4u);
  device.info_result = rpc_result::done;
  EXPECT_DOUBLE_EQ(parameter.get_value(), 5.0);
}

TEST_F(Parameter, AnAcceptedWriteIsReadBackAndReportsWhetherTheDeviceAdjustedIt) {
  device.info = {1, 2, 50, 0, 100, 1};
  c_parameter parameter(Number);
  int adjusted = -1;
  ASSERT_EQ(parameter.write_value(60.0, &adjusted), 1);
  EXPECT_EQ(adjusted, 0);
  EXPECT_EQ(plugin_state().changed, 1);
  EXPECT_DOUBLE_EQ(parameter.get_value(), 60.0);

  device.stored_instead = 100; // the device keeps its limit instead
  // 150 is above the maximum of 100 and is still sent: write_value() checks the range of the type
  // and leaves the limits to the device, so the value to show afterwards is the one read back,
  // 100.
  ASSERT_EQ(parameter.write_value(150.0, &adjusted), 1);
  EXPECT_EQ(adjusted, 1);
  EXPECT_DOUBLE_EQ(parameter.get_value(), 100.0);
  EXPECT_EQ(device.info_requests.size(), 3u);
}

TEST_F(Parameter, ARefusedWriteKeepsTheDescriptionAndLeavesTheFlagsAlone) {
  describe(2, 50, 1);
  c_parameter parameter(Number);
  int adjusted = -1;
  device.write_accepted = 0;
  EXPECT_EQ(parameter.write_value(60.0, &adjusted), 0);
  // Two separate refusals: first the call succeeds but the device declines the value, then the
  // call itself fails.
  device.write_accepted = 1;
  device.write_result = rpc_result::busy;
  EXPECT_EQ(parameter.write_value(60.0, &adjusted), 0);
  EXPECT_EQ(adjusted, -1);
  EXPECT_EQ(plugin_state().changed, 0);
  EXPECT_EQ(device.writes.size(), 2u);
  // Nothing changed on the device, so the description read before the first write still holds; a
  // failed text call, in contrast, drops it.
  EXPECT_EQ(device.info_requests.size(), 1u);
  EXPECT_DOUBLE_EQ(parameter.get_value(), 50.0);
}

TEST_F(Parameter, DeviceTextsOfAnyLengthAreBoundedAndAnEmptyUnitAddsNoBlank) {
  describe(2, 5, 1);
  device.name = std::string(200, 'N'); // the device fills the buffer without a terminator
  device.unit = "";
  c_parameter parameter(Number);
  std::string text;
  ASSERT_EQ(parameter.get_name_text(text), 1);
  EXPECT_EQ(text, std::string(64, 'N'));
  ASSERT_EQ(parameter.get_value_unit_text(text), 1);
  EXPECT_EQ(text, "5");

  device.unit_result = rpc_result::refused;
  // Needed to drop the empty unit kept from above; otherwise it would answer and the refusal would
  // not show.
  parameter.set_number(Number);
  text = "untouched";
  EXPECT_EQ(parameter.get_value_unit_text(text), 0);
  EXPECT_EQ(text, "untouched");
}

TEST_F(Parameter, ChoiceTextsForTheRadioDialogsAreAskedForTheOwnElement) {
  struct choice_case {
    int32_t type;
    int two;
    int three;
  };
  const choice_case cases[] = {{19, 1, 0}, {26, 1, 1}, {41, 1, 1}, {13, 0, 0}, {5, 0, 0}};
  for (const choice_case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    describe(c.type, 0, 1);
    c_parameter parameter(Number);
    parameter.select_index(4);
    std::string first, second, third;
    EXPECT_EQ(parameter.get_choice_texts2(first, second), c.two);
    EXPECT_EQ(parameter.get_choice_texts3(first, second, third), c.three);
    if (c.two) {
      EXPECT_EQ(second, "choice 4:1");
    }
    if (c.three) {
      EXPECT_EQ(third, "choice 4:2");
    }
  }

  describe(26, 0, 1);
  device.failing_choice = 1;
  c_parameter parameter(Number);
  std::string first, second = "untouched", third;
  EXPECT_EQ(parameter.get_choice_texts3(first, second, third), 0);
  // The texts are filled one after another, so a failure at the second leaves the first already
  // set; after a 0 the outputs are not to be used as a set.
  EXPECT_EQ(first, "choice 1:0");
  EXPECT_EQ(second, "untouched");
}

TEST_F(Parameter, OnlyTheSwitchingModeOffersThreeChoices) {
  describe(5, 0, 1);
  // The count hangs on the number 298, not on the type, which is 5 in both cases, and still needs
  // a readable description.
  EXPECT_EQ(c_parameter(298).get_choice_count(), 3);
  EXPECT_EQ(c_parameter(297).get_choice_count(), 0);
  device.info_result = rpc_result::busy;
  EXPECT_EQ(c_parameter(298).get_choice_count(), 0);
}

TEST_F(Parameter, AChangeToTheRelaysMakeUpAsksForARestartOnlyOnlineInParameterMode) {
  struct restart_case {
    int host_version;
    int offline;
    int parameter_mode;
    int number;
    int restart_needed;
  };
  const restart_case cases[] = {
      {2, 0, 1, 311, 1}, {2, 0, 1, 449, 1}, {2, 0, 1, 452, 1}, {2, 0, 1, 453, 0}, {2, 0, 1, 310, 0},
      {2, 0, 0, 450, 0}, {2, 1, 1, 450, 0}, {1, 0, 1, 450, 0},
  };
  // The first five rows keep the conditions and vary the number: 311 asks and 310 does not, 452
  // asks and 453 does not. The last three take 450 and change one condition each: parameter mode
  // off, offline, host version 1.
  for (const restart_case& c : cases) {
    SCOPED_TRACE("number " + std::to_string(c.number) + ", host " + std::to_string(c.host_version) +
                 ", offline " + std::to_string(c.offline) + ", parameter mode " + std::to_string(c.parameter_mode));
    fake_exe_interface mode_host(c.host_version);
    mode_host.parameter_mode = c.parameter_mode;
    c_exe_interface_holder::attach(&mode_host);
    plugin_state().offline = c.offline;
    // The flag lives in shared state and note_tree_change() is static, so without this reset a row
    // that set it would carry over to the next.
    plugin_state().restart_needed = 0;
    c_parameter::note_tree_change(c.number);
    EXPECT_EQ(plugin_state().restart_needed, c.restart_needed);
  }
}

} // namespace
} // namespace plugin_test
