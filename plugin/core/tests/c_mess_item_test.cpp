// The measured-value item against a scripted device: reading both display modes, what it
// keeps, and how a failure clears it.

#include "plugin/core/c_mess_item.h"

#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/tests/scripted_parameter_device.h"

#include <gtest/gtest.h>

#include <string>

namespace plugin_test {
namespace {

// Drives one measured-value item against a device whose answers the fixture sets, and compares the
// values and texts it returns with the number of calls the device counted. Each test gets a fresh
// device from the fixture, so call counts start at zero. The counts are what tell a kept answer
// from a new request; the returned value alone often could not.
constexpr uint32_t Current = 5;
constexpr int Relative = rpc_display_mode::relative;
constexpr int Absolute = rpc_display_mode::absolute;

class MeasuredItem : public ScriptedDeviceTest {
protected:
  MeasuredItem() {
    // Raw value and divisor: -1234 / 100 reads as -12.34. Only this one identifier has an entry to
    // begin with.
    device.measured[Current] = {-1234, 100};
    device.measured_texts[{Current, Relative}] = "%In";
    device.measured_texts[{Current, Absolute}] = "kA   x"; // six characters
    device.measured_names[Current] = "IL1";
  }
};

TEST_F(MeasuredItem, ReadsTheScaledValueAtOnceAndKeepsItUntilReadAgain) {
  c_mess_item item;
  item.set_id(Current);
  EXPECT_EQ(item.read(Absolute), 1);
  EXPECT_EQ(device.measured_requests, 1);
  EXPECT_DOUBLE_EQ(item.get_value(Absolute), -12.34);
  // From here the device would answer 500 / 10 = 50; the absolute value must stay -12.34 until
  // read() is called for that mode.
  device.measured[Current] = {500, 10};
  EXPECT_DOUBLE_EQ(item.get_value(Absolute), -12.34);
  EXPECT_EQ(device.measured_requests, 1);
  EXPECT_DOUBLE_EQ(item.get_value(Relative), 50.0); // a mode not read yet is read first
  EXPECT_EQ(item.read(Absolute), 1);
  EXPECT_DOUBLE_EQ(item.get_value(Absolute), 50.0);
  // 3 is neither display mode, so it yields 0.0.
  EXPECT_DOUBLE_EQ(item.get_value(3), 0.0);
}

TEST_F(MeasuredItem, TextsAreReadOncePerModeAndTheValueTextKeepsFourCharacters) {
  c_mess_item item(Current);
  std::string text;
  ASSERT_EQ(item.get_value_text(Absolute, text), 1);
  EXPECT_EQ(text, "kA  ");
  ASSERT_EQ(item.get_value_text(Relative, text), 1);
  EXPECT_EQ(text, "%In");
  ASSERT_EQ(item.get_name_text(text), 1);
  EXPECT_EQ(text, "IL1");
  const int calls = device.calls;
  item.get_value_text(Absolute, text);
  item.get_value_text(Relative, text);
  item.get_name_text(text);
  EXPECT_EQ(device.calls, calls);
  EXPECT_EQ(item.get_value_text(0, text), 0);
}

TEST_F(MeasuredItem, AFailedReadingClearsEveryCacheSoEverythingIsReadAgain) {
  struct failure {
    const char* what;
    dt_kuv_measured_value answer;
    bool refused;
  };
  // Scale 0 is an answer that cannot be divided by; the refused row ignores its answer, because
  // erasing the entry makes the device refuse.
  for (const failure& f : {failure{"scale 0", {7, 0}, false}, failure{"refused", {7, 1}, true}}) {
    SCOPED_TRACE(f.what);
    device.measured[Current] = {-1234, 100};
    c_mess_item item(Current);
    std::string text;
    item.get_name_text(text);
    item.get_value_text(Absolute, text);
    // Fills the relative value as well, so that the failure of the absolute reading below can be
    // seen to drop the other mode too.
    item.read(Relative);
    if (f.refused)
      device.measured.erase(Current);
    else
      device.measured[Current] = f.answer;
    EXPECT_EQ(item.read(Absolute), 0);
    EXPECT_DOUBLE_EQ(item.get_value(Absolute), 0.0);

    device.measured[Current] = {-1234, 100};
    const int calls = device.calls;
    item.get_name_text(text);
    item.get_value_text(Absolute, text);
    EXPECT_DOUBLE_EQ(item.get_value(Relative), -12.34);
    // One call each for the name, the value text and the relative value; a cache that had survived
    // would make the sum smaller.
    EXPECT_EQ(device.calls, calls + 3);
  }
}

TEST_F(MeasuredItem, IdentifierZeroNeverReachesTheDevice) {
  c_mess_item item;
  std::string text = "untouched";
  EXPECT_EQ(item.read(Absolute), 0);
  EXPECT_DOUBLE_EQ(item.get_value(Relative), 0.0);
  EXPECT_EQ(item.get_value_text(Absolute, text), 0);
  EXPECT_EQ(item.get_name_text(text), 0);
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(device.calls, 0);
}

TEST_F(MeasuredItem, ANewIdentifierOrAMissingDeviceClientStartsAfresh) {
  device.measured[6] = {30, 1};
  c_mess_item item(Current);
  item.read(Absolute);
  item.set_id(6);
  EXPECT_DOUBLE_EQ(item.get_value(Absolute), 30.0);

  host.client = nullptr;
  item.set_id(Current);
  EXPECT_EQ(item.read(Absolute), 0);
  std::string text;
  EXPECT_EQ(item.get_name_text(text), 0);
  host.client = &device;
  EXPECT_EQ(item.read(Absolute), 1);
}

} // namespace
} // namespace plugin_test
