// The device time stamp of a recorder entry as a calendar date and a time of day.

#include "plugin/core/record_clock.h"

#include "plugin/core/measured_value_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Presets reserved to 0xA5 so that a write to it by stamp_to_clock would show. The checks are
// EXPECTs, so the clock is still returned after a failure and the caller's comparison runs too.
dt_kuv_clock converted(int32_t milliseconds, uint16_t days) {
  const dt_kuv_time_stamp stamp{milliseconds, days};
  dt_kuv_clock clock{};
  clock.reserved = 0xA5;
  EXPECT_EQ(stamp_to_clock(&stamp, &clock), 0);
  EXPECT_EQ(clock.reserved, 0xA5); // not written
  return clock;
}

TEST(RecordClock, DaysSince1980BecomeTheDateAcrossLeapDaysAndCenturies) {
  struct day_case {
    uint16_t days;
    const char* date;
  };
  // Day 0 is 1 January 1980. The 120 years to 1 January 2100 hold 120 * 365 + 30 = 43830 days, so
  // 43888 is 28 February and 43889 is already 1 March, as 2100 has no 29th. 65535 is the largest
  // value a uint16_t day count can take.
  const day_case cases[] = {
      {0, "01.01.1980"},     {59, "29.02.1980"},    {60, "01.03.1980"},    {366, "01.01.1981"},
      {7305, "01.01.2000"},  {7364, "29.02.2000"},  {43888, "28.02.2100"}, {43889, "01.03.2100"},
      {65535, "06.06.2159"},
  };
  for (const day_case& c : cases)
    EXPECT_EQ(clock_date_text(converted(0, c.days)), c.date) << c.days;
}

TEST(RecordClock, MillisecondsBecomeTheTimeAndTheHourIsNotReducedToADay) {
  struct time_case {
    int32_t milliseconds;
    const char* time;
  };
  // The last case lies past one day: 90000000 / 3600000 = 25, and the hour stays 25 with no carry
  // into the date.
  const time_case cases[] = {
      {0, "00:00.00.000"},
      {14 * 3600000 + 7 * 60000 + 9 * 1000 + 123, "14:07.09.123"},
      {86399999, "23:59.59.999"},
      {90000000, "25:00.00.000"},
  };
  for (const time_case& c : cases)
    EXPECT_EQ(record_time_text(converted(c.milliseconds, 0)), c.time) << c.milliseconds;
}

TEST(RecordClock, ANullStampOrClockGivesMinusOne) {
  const dt_kuv_time_stamp stamp{0, 0};
  dt_kuv_clock clock{};
  EXPECT_EQ(stamp_to_clock(nullptr, &clock), -1);
  EXPECT_EQ(stamp_to_clock(&stamp, nullptr), -1);
}

TEST(RecordClock, LeapYearsFollowTheGregorianRule) {
  EXPECT_TRUE(is_leap_year(1980));
  EXPECT_TRUE(is_leap_year(2000));
  EXPECT_FALSE(is_leap_year(1981));
  EXPECT_FALSE(is_leap_year(2100));
}

} // namespace
