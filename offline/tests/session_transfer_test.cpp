// Offline work on the T profile as the plug-in does it: edits in the parameter mode saved into
// the sets, with the profile's limits, rules and plausibility checks, and the five sets moved
// out of the device and back as an offline parameter file carries them.

#include "offline/tests/t_device_fixture.h"

namespace tprofile_test {
namespace {

using OfflineWork = TDeviceTest;

TEST_F(OfflineWork, EditsAreSavedIntoTheirOwnSets) {
  const int32_t system_before = describe(205, 0, 3).value;
  begin_edit(2);
  EXPECT_EQ(write(33, 1, 275), std::make_pair(1, 0)); // I> pickup of set 2: 2.75 x In
  EXPECT_EQ(write(205, 3, 40), std::make_pair(1, 0)); // debounce of DI 3: 40 ms
  begin_edit(3);                                      // the session moves on to set 3
  EXPECT_EQ(write(33, 1, 300), std::make_pair(1, 0));
  finish_edit(1);
  EXPECT_EQ(describe(33, 2, 1).value, 275);
  EXPECT_EQ(describe(33, 3, 1).value, 300);
  EXPECT_EQ(describe(33, 1, 1).value, 150);
  EXPECT_EQ(describe(205, 0, 3).value, 40);
  EXPECT_NE(system_before, 40);

  begin_edit(1);
  EXPECT_EQ(write(205, 3, 60), std::make_pair(1, 0));
  finish_edit(0); // discarded
  EXPECT_EQ(describe(205, 0, 3).value, 40);
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(OfflineWork, WritesKeepTheProfilesLimitsAndFixedValues) {
  struct write_case {
    int32_t code;
    uint16_t element;
    int32_t asked;
    int32_t stored;
    int32_t corrected;
  };
  const write_case cases[] = {
      {1, 0, 50, 50, 0},         // the parameterisation test's value of the rated frequency
      {1, 0, 55, 60, 1},         // a rated frequency is 50 or 60
      {205, 1, 20000, 16000, 1}, // debounce above its maximum
      {33, 1, 5, 10, 1},         // I> pickup below 0.10 x In
      {203, 4, 20, 4, 1},        // DI 4 keeps its fixed function
      {203, 12, 1, 11, 1},       // a free input cannot take a fixed function: the first free one
      {203, 12, 7, 0, 1},        // ... or none
      {203, 12, 30, 30, 0},      // a free function
      {456, 1, 0, 2, 1},         // the first term of a logic function always holds OR
      {315, 1, 5, 1, 1},         // LED 1 shows "Device ready" for good
      {399, 6, 1, 0, 1},         // the trip-circuit field has five bits
  };
  begin_edit(1);
  for (const write_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " element " << c.element << " value " << c.asked);
    const auto [written, corrected] = write(c.code, c.element, c.asked);
    if (c.code == 399) { // a bit beyond the field stores nothing
      EXPECT_EQ(written, 0);
      continue;
    }
    EXPECT_EQ(written, 1);
    EXPECT_EQ(corrected, c.corrected);
    EXPECT_EQ(describe(c.code, 1, c.element).value, c.stored);
  }
  finish_edit(1);
}

TEST_F(OfflineWork, ASwitchedOffFunctionHidesItsSettings) {
  EXPECT_EQ(describe(107, 1, 1).valid, 0) << "thermal overload is off by default";
  EXPECT_EQ(describe(34, 1, 1).valid, 1) << "I> is definite time by default";
  EXPECT_EQ(describe(35, 1, 1).valid, 0);
  begin_edit(1);
  write(106, 0, 1); // thermal overload on
  write(32, 0, 2);  // I> very inverse
  finish_edit(1);
  EXPECT_EQ(describe(107, 1, 1).valid, 1);
  EXPECT_EQ(describe(107, 2, 1).valid, 0) << "set 2 keeps its own switch";
  EXPECT_EQ(describe(34, 1, 1).valid, 0);
  EXPECT_EQ(describe(35, 1, 1).valid, 1);
  EXPECT_EQ(describe(36, 1, 1).valid, 1);
}

TEST_F(OfflineWork, ImplausibleWritesAreTakenBack) {
  const std::string plausibility = "Plausibility of value is not ok !\nChange to another value, please!";
  begin_edit(1);
  write(159, 0, 1); // undervoltage protection on, so its stages read
  // U<< must not lie above U<, a CT secondary current is 1 A or 5 A.
  EXPECT_EQ(write(164, 0, 90), std::make_pair(0, 0));
  EXPECT_EQ(write(544, 0, 2), std::make_pair(0, 0));
  EXPECT_EQ(write(164, 0, 70), std::make_pair(1, 0));
  finish_edit(1);
  EXPECT_EQ(describe(164, 1, 0).value, 70);
  EXPECT_EQ(describe(544, 0, 0).value, 1);
  ASSERT_EQ(port.boxes().size(), 2u);
  for (const auto& box : port.boxes())
    EXPECT_EQ(box.text, plausibility);
}

// The offline parameter file holds the five sets in connect-table order; writing a file's
// sets into the device and reading them again gives the file's values.
TEST_F(OfflineWork, AllFiveSetsGoOutAndComeBackUnchanged) {
  struct edit {
    uint16_t set;
    int32_t code;
    uint16_t element;
    int32_t value;
  };
  const edit edits[] = {
      {1, 2, 0, 600},      // CT primary W1
      {1, 205, 26, 100},   // debounce of DI 26
      {1, 211, 16, 42},    // K16 slot 16
      {1, 393, 0, 7},      // CAN device number
      {1, 445, 3, 1},      // interlocking bit 3
      {1, 523, 32, 25000}, // t1 of logic function 32: 250 s
      {1, 116, 6, 1},      // auto-reclosing started by DI, set 1
      {4, 669, 0, 400},    // BF re-trip delay, set 4
      {4, 91, 7, 1},       // IE>> cross blocking, set 4
  };
  for (const edit& e : edits) {
    begin_edit(e.set);
    EXPECT_EQ(write(e.code, e.element, e.value).first, 1) << "code " << e.code;
  }
  finish_edit(1);
  const auto saved = upload_all_sets();
  ASSERT_EQ(saved.size(), 5u);

  load_defaults();
  ASSERT_NE(upload_all_sets(), saved);

  begin_transfer();
  for (uint16_t set = 0; set <= 4; ++set)
    EXPECT_EQ(download(set, saved[set]), 0) << "set " << set;
  finish_transfer(1);
  const auto back = upload_all_sets();

  // The CAN device number and the interlocking stay with the device; all else comes back.
  const auto keys = system_keys();
  for (size_t p = 0; p < keys.size(); ++p) {
    SCOPED_TRACE(::testing::Message() << "system position " << p << " code " << keys[p].code);
    if (keys[p].code == 393 || keys[p].code == 445) {
      EXPECT_EQ(back[0][p], describe(keys[p].code, 0, keys[p].element).value);
    } else {
      EXPECT_EQ(back[0][p], saved[0][p]);
    }
  }
  for (uint16_t set = 1; set <= 4; ++set)
    EXPECT_EQ(back[set], saved[set]) << "set " << set;
  EXPECT_EQ(describe(393, 0, 0).value, 1);
  EXPECT_EQ(describe(116, 1, 6).value, 1);
  EXPECT_TRUE(port.boxes().empty());
}

} // namespace
} // namespace tprofile_test
