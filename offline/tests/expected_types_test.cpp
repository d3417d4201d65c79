// The T profile against what the plug-in's views and dialogs do with the parameters they
// name: numbers where they show minimum, value and maximum or edit in a value range, value
// lists with exactly the raw values their dialogs offer, the function lists the routing
// editors read, and bit fields where they show one switch per element.

#include "offline/tests/t_device_fixture.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace tprofile_test {
namespace {

enum class kind { number, choice, bits };

constexpr int32_t any = INT32_MIN;

struct expected_type {
  std::vector<int32_t> codes;
  uint16_t first_element; // the elements the views read; 0 for a single value read with 0
  uint16_t last_element;
  kind what;
  int32_t type = 0;      // 0: any type of that kind
  int32_t minimum = any; // choices: the raw limits; numbers: the displayed limits lie inside
  int32_t maximum = any;
  int32_t unit = -1; // -1: any unit
};

std::vector<int32_t> every(int32_t first, int32_t last, int32_t step = 1) {
  std::vector<int32_t> codes;
  for (int32_t code = first; code <= last; code += step)
    codes.push_back(code);
  return codes;
}

constexpr int32_t ms = 7, seconds = 8;

const std::vector<expected_type>& expected_types() {
  static const std::vector<expected_type> cases = {
      // the parameterisation test writes 50.0 to the rated frequency
      {{1}, 0, 0, kind::choice, 5, 50, 60},
      // digital inputs: routed function, usage (inaktiv, aktiv 1, aktiv 0), debounce 0..16000 ms
      {{203}, 1, 26, kind::choice, 15},
      {{204}, 1, 26, kind::choice, 0, 0, 2},
      {{205}, 1, 26, kind::number, 0, 0, 16000, ms},
      // relay routing slots (the output-function list), hold time, usage, acknowledgement
      {every(206, 215), 1, 16, kind::choice, 16, 0},
      {{236}, 1, 6, kind::number, 0, 0, 50000, ms},
      {{237}, 1, 6, kind::choice, 0, 0, 2},
      {{238}, 1, 6, kind::choice, 0, 0, 1},
      // control times: minimum, value and maximum with unit
      {every(239, 241), 1, 5, kind::number},
      // disturbance recorder volume, shown as the value minus 1
      {{246}, 0, 0, kind::number, 0, 1},
      // switchable sets: active set and the sets of the switching input 1..4, mode 0..2
      {{297, 299, 300, 301, 302}, 0, 0, kind::choice, 0, 1, 4},
      {{298}, 0, 0, kind::choice, 13, 0, 2},
      // LEDs: acknowledgement, slot kind (-, Eingang, Ausgang), slot function by kind
      {{313}, 1, 11, kind::choice},
      // (LED 1 shows the device's readiness in its first slot for good)
      {every(316, 334, 2), 1, 5, kind::choice, 0, 0, 2},
      {{314}, 2, 5, kind::choice, 0, 0, 2},
      {every(317, 335, 2), 1, 5, kind::choice, 23, 0},
      {{315}, 2, 5, kind::choice, 23, 0},
      // the CAN device number a scan row 0..15 writes as 1..16
      {{393}, 0, 0, kind::number, 0, 1, 16},
      // the interlocking window: eleven switches
      {{445}, 1, 11, kind::bits, 32},
      // logic functions: links of the inputs 2..32 (0..4), signals, negation of input 1,
      // driven input function, time-stage mode, t1 and t2 (0..500 s), logic on/off
      {every(456, 518, 2), 2, 32, kind::choice, 0, 0, 4},
      {every(456, 518, 2), 1, 1, kind::choice, 0, 2, 2},
      {every(457, 519, 2), 1, 32, kind::choice, 16, 0},
      {{520}, 1, 32, kind::choice, 0, 0, 1},
      {{521}, 1, 32, kind::choice, 15, 0},
      {{522}, 1, 32, kind::choice, 0, 0},
      {{523, 524}, 1, 32, kind::number, 0, 0, 500, seconds},
      {{525}, 1, 1, kind::choice, 0, 0, 1},
      // measuring locations W1, W2; W1, W2 or the tank; trip locations W1, W2 or both
      {{594, 595, 596, 599, 600}, 0, 0, kind::choice, 0, 0, 1},
      {{597, 598}, 0, 0, kind::choice, 0, 0, 2},
      {every(601, 628), 0, 0, kind::choice, 0, 0, 2},
      {every(629, 640), 0, 0, kind::choice, 0, 0, 2},
  };
  return cases;
}

bool is_number_type(int32_t type) {
  return type >= 1 && type <= 4;
}

using ExpectedTypes = TDeviceTest;

TEST_F(ExpectedTypes, ParametersHaveTheTypesTheirViewsUse) {
  for (const expected_type& c : expected_types())
    for (int32_t code : c.codes) {
      const fw::par_definition& d = device.engine().table().find(code);
      const bool protection = fw::par_table::kind_of(d) == fw::set_kind::protection;
      for (uint16_t element = c.first_element; element <= c.last_element; ++element) {
        SCOPED_TRACE(::testing::Message() << "code " << code << " element " << element);
        const description read = describe(code, protection ? 1 : 0, element);
        ASSERT_EQ(read.valid, 1);
        if (c.type != 0) {
          EXPECT_EQ(read.type, c.type);
        }
        if (c.unit >= 0) {
          EXPECT_EQ(d.unit, c.unit);
        }
        switch (c.what) {
        case kind::number:
          EXPECT_TRUE(is_number_type(read.type)) << "type " << read.type;
          if (c.minimum != any) {
            EXPECT_GE(double(read.minimum) / read.factor, c.minimum);
          }
          if (c.maximum != any) {
            EXPECT_LE(double(read.maximum) / read.factor, c.maximum);
          }
          break;
        case kind::choice:
          EXPECT_FALSE(is_number_type(read.type) || fw::par_table::is_bit_field(d)) << "type " << read.type;
          EXPECT_EQ(read.factor, 1);
          if (c.minimum != any) {
            EXPECT_EQ(read.minimum, c.minimum);
          }
          if (c.maximum != any) {
            EXPECT_EQ(read.maximum, c.maximum);
          }
          break;
        case kind::bits:
          EXPECT_TRUE(fw::par_table::is_bit_field(d));
          EXPECT_EQ(usage_of(code).elements, c.last_element);
          break;
        }
      }
    }
}

// The edit dialogs that offer fixed values (the two-way radio buttons of type 19, the
// three-way choice of type 13, the 6-or-8 choice of type 20) fit every parameter of their
// type exactly; every type is one the accessor knows.
TEST_F(ExpectedTypes, FixedChoiceDialogsFitTheirParameters) {
  struct dialog {
    int32_t type;
    int32_t minimum;
    int32_t maximum;
  };
  const dialog dialogs[] = {{19, 0, 1}, {13, 0, 2}, {20, 6, 8}};
  const fw::par_profile& profile = t_profile();
  for (const fw::par_definition& d : profile.definitions) {
    if (d.code == 0 || d.code == profile.end_code)
      continue;
    EXPECT_GE(d.type, 1) << "code " << d.code;
    EXPECT_LE(d.type, 52) << "code " << d.code;
    for (const dialog& fixed : dialogs) {
      if (d.type != fixed.type)
        continue;
      const usage u = usage_of(d.code);
      const uint16_t set = (d.flags & fw::par_flag::protection) ? 1 : 0;
      for (uint16_t element = 1; element <= u.elements; ++element) {
        const description read = describe(d.code, set, element);
        SCOPED_TRACE(::testing::Message() << "code " << d.code << " element " << element);
        EXPECT_EQ(read.minimum, fixed.minimum);
        EXPECT_EQ(read.maximum, fixed.maximum);
      }
    }
  }
}

// The routing editors read the function names as the value texts of 1, 2, 3, ... of one
// routing parameter and take a function's position in that list as its value minus 1; every
// parameter that holds such a function must allow the whole list.
TEST_F(ExpectedTypes, FunctionParametersShareTheirListsLimits) {
  const auto maximum_of = [&](int32_t code, uint16_t set, uint16_t element) {
    return describe(code, set, element).maximum;
  };
  const int32_t inputs = maximum_of(203, 0, 11);
  const int32_t outputs = maximum_of(209, 0, 1);
  EXPECT_GT(inputs, 10) << "DI 11 and up choose beyond the fixed functions of DI 1 to DI 10";
  for (uint16_t element = 11; element <= 32; ++element)
    EXPECT_EQ(maximum_of(203, 0, element), inputs);
  for (uint16_t element = 1; element <= 32; ++element)
    EXPECT_EQ(maximum_of(521, 0, element), inputs) << "logic output " << element;
  for (int32_t code : every(206, 235))
    EXPECT_EQ(maximum_of(code, 0, 16), outputs) << code;
  for (int32_t code : every(457, 519, 2))
    EXPECT_EQ(maximum_of(code, 0, 32), outputs) << code;
  for (int32_t code : every(315, 335, 2))
    EXPECT_EQ(maximum_of(code, 0, 5), std::max(inputs, outputs)) << "LED function " << code;
}

// DI 1 to DI 10 carry fixed functions: value e at element e, which the function-text cache
// reads with element e; the views offer no routing edit for them.
TEST_F(ExpectedTypes, TheFirstTenInputsKeepTheirFixedFunctions) {
  for (uint16_t element = 1; element <= 10; ++element) {
    const description d = describe(203, 0, element);
    EXPECT_EQ(d.value, element);
    EXPECT_EQ(d.minimum, element);
    EXPECT_EQ(d.maximum, element);
  }
}

} // namespace
} // namespace tprofile_test
