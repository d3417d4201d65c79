/*
 * Checks the conversions between calendar dates, milliseconds counted from the device epoch in
 * 1980, day-and-millisecond stamps and field-by-field clock records. The day arithmetic since 1970
 * is pinned to fixed numbers first, and later tests build their expected values on it. Times that
 * a stamp cannot hold are pulled to its nearest end, while a clock record with an impossible field
 * gives no time at all.
 */
#include "standins/relay_sim/device_time.h"

#include <gtest/gtest.h>

namespace relay_sim {
namespace {

struct date_case {
  int64_t year;
  unsigned month;
  unsigned day;
  int64_t days_since_1970;
};

TEST(DeviceTime, DaysAndDatesAgree) {
  const date_case cases[] = {
      {1970, 1, 1, 0},          {1980, 1, 1, 3652},       {2000, 2, 29, 11016},
      {2000, 3, 1, 11017},      {2100, 2, 28, 47540},     {2100, 3, 1, 47541}, // 2100 is no leap year
      {1999, 12, 31, 10956},    {1969, 12, 31, -1},
  };
  // Each row is checked in both directions, so an error in one conversion cannot be hidden by the
  // same error in the other.
  for (const date_case& c : cases) {
    EXPECT_EQ(days_from_civil(c.year, c.month, c.day), c.days_since_1970) << c.year << "-" << c.month << "-" << c.day;
    const civil_date date = civil_from_days(c.days_since_1970);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
  }
}

TEST(DeviceTime, StampCountsFrom1980) {
  // 56789 ms is 56 s and 789 ms, so the time is 12:34:56.789.
  const int64_t time = device_ms_of_date(2024, 2, 29) + 12 * ms_per_hour + 34 * ms_per_minute + 56789;
  const dt_kuv_time_stamp stamp = to_time_stamp(time);
  // 29 February 2024 is day 19782 since 1970, and 19782 - 3652 gives day 16130 since 1980.
  EXPECT_EQ(stamp.days, days_from_civil(2024, 2, 29) - device_epoch_days);
  EXPECT_EQ(stamp.milliseconds, (12 * 3600 + 34 * 60 + 56) * 1000 + 789);

  const dt_kuv_clock clock = to_clock(time);
  EXPECT_EQ(clock.year, 2024);
  EXPECT_EQ(clock.month, 2);
  EXPECT_EQ(clock.day, 29);
  EXPECT_EQ(clock.hour, 12);
  EXPECT_EQ(clock.minute, 34);
  EXPECT_EQ(clock.second, 56);
  EXPECT_EQ(clock.milliseconds, 789);
}

TEST(DeviceTime, TimesOutsideAStampAreBounded) {
  const dt_kuv_time_stamp before = to_time_stamp(-5000);
  EXPECT_EQ(before.days, 0);
  EXPECT_EQ(before.milliseconds, 0);
  // 70000 days do not fit in 16 bits and would wrap to 4464; the stamp stops at the last
  // millisecond of day 65535 instead.
  const dt_kuv_time_stamp beyond = to_time_stamp(int64_t{70000} * ms_per_day);
  EXPECT_EQ(beyond.days, 65535);
  EXPECT_EQ(beyond.milliseconds, ms_per_day - 1);
}

TEST(DeviceTime, LocalTimeIsShiftedToTheDeviceEpoch) {
  EXPECT_EQ(device_ms_from_local(device_epoch_days * ms_per_day), 0);
  EXPECT_EQ(device_ms_from_local(days_from_civil(2020, 1, 1) * ms_per_day), device_ms_of_date(2020, 1, 1));
}

TEST(DeviceTime, AClockRecordNamesItsTimeOrNothingWhenNoSuchTimeExists) {
  const int64_t time = device_ms_of_date(2024, 2, 29) + 23 * ms_per_hour + 59 * ms_per_minute + 59999;
  EXPECT_EQ(device_ms_of_clock(to_clock(time)), time);

  // Changes a valid record and converts it back, so a missing result can only come from the
  // change. The base date is a 31st, which lets a new month alone make an impossible date.
  const auto with = [](auto change) {
    dt_kuv_clock clock = to_clock(device_ms_of_date(2023, 3, 31));
    change(clock);
    return device_ms_of_clock(clock);
  };
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.reserved = 0xAB; }), device_ms_of_date(2023, 3, 31));
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.month = 2, c.day = 29; }), std::nullopt); // 2023 has no 29 February
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.month = 4; }), std::nullopt);            // 31 April
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.month = 0; }), std::nullopt);
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.month = 13; }), std::nullopt);
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.day = 0; }), std::nullopt);
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.hour = 24; }), std::nullopt);
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.minute = 60; }), std::nullopt);
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.second = 60; }), std::nullopt);
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.milliseconds = 1000; }), std::nullopt);
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.year = 1979; }), std::nullopt);
  EXPECT_EQ(with([](dt_kuv_clock& c) { c.year = -1; }), std::nullopt);
}

} // namespace
} // namespace relay_sim
