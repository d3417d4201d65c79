// The texts of the measured-value and service windows: values with their units and the
// fall-backs of what cannot be read, the service list's whole numbers, the software type and
// version, and the device clock.

#include "plugin/core/measured_value_texts.h"

#include "common/device_prefs/c_sw_version.h"
#include "plugin/core/c_device_identity.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(MeasuredValueTexts, AValueTakesSevenPlacesRightAlignedThenABlankAndItsUnit) {
  struct example {
    double value;
    int decimals;
    const char* unit;
    const char* text;
  };
  for (const example& e : {example{0.0, 2, "-?-", "   0.00 -?-"}, example{12.5, 2, "A", "  12.50 A"},
                            example{-3.456, 2, "kV", "  -3.46 kV"}, example{42.6, 0, "%", "     43 %"},
                            example{0.0, 0, "-?-", "      0 -?-"}, example{12345678.9, 2, "A", "12345678.90 A"},
                            example{-2147483648.0, 0, "Hz", "-2147483648 Hz"}})
    EXPECT_EQ(measured_value_text(e.value, e.decimals, e.unit), e.text) << e.value;
}

TEST(MeasuredValueTexts, AServiceValueIsCutTowardsZeroAndShowsItsUnitWhenThereIsOne) {
  struct example {
    double value;
    std::optional<std::string> unit;
    const char* text;
  };
  for (const example& e : {example{12.9, "unit", "12 unit"}, example{-0.5, "unit", "0 unit"},
                           example{-12.9, "A", "-12 A"}, example{7.0, std::nullopt, "7"},
                           example{0.0, std::nullopt, "0"}, example{1e300, "h", "2147483647 h"}})
    EXPECT_EQ(service_value_text(e.value, e.unit), e.text) << e.value;
}

TEST(MeasuredValueTexts, TheSoftwareTypeIsNamedForTypesOneToThreeOnly) {
  EXPECT_EQ(software_type_text(1), "SW-TYPE 1.0");
  EXPECT_EQ(software_type_text(2), "SW-TYPE 2.0");
  EXPECT_EQ(software_type_text(3), "SW-TYPE 3.0");
  for (int other : {0, 4, -1, 1000})
    EXPECT_EQ(software_type_text(other), "SW-TYPE -.-") << other;
}

TEST(MeasuredValueTexts, AVersionShowsMajorMinorBugfixThenItsSsWord) {
  EXPECT_EQ(software_version_text(dt_sw_version{17, 2, 5, 0}), "V02.05.00/0017");
  EXPECT_EQ(software_version_text(dt_sw_version{0, 3, 0, 2}), "V03.00.02/0000");
  EXPECT_EQ(software_version_text(dt_sw_version{65535, 100, 65535, 7}), "V100.65535.07/65535"); // unsigned words
}

TEST(MeasuredValueTexts, TheClockShowsTheFullDateAndTheHourWithoutALeadingZero) {
  dt_kuv_clock clock{};
  clock.day = 1;
  clock.month = 3;
  clock.year = 2004;
  clock.hour = 9;
  clock.minute = 5;
  clock.second = 7;
  EXPECT_EQ(clock_date_text(clock), "01.03.2004");
  EXPECT_EQ(clock_time_text(clock), " 9:05");
  clock.hour = 23;
  clock.minute = 59;
  EXPECT_EQ(clock_time_text(clock), "23:59");
}

} // namespace
