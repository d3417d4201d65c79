/*
 * Converts between milliseconds since the device's epoch, day-and-time stamps and calendar clocks.
 * Calendar work goes through day numbers counted from 1970-01-01, with device_epoch_days as the
 * shift between the two counts. to_time_stamp and to_clock clamp times out of range, whereas
 * device_ms_of_clock returns nothing for them.
 */
#include "standins/relay_sim/device_time.h"

#include <algorithm>
#include <limits>

namespace relay_sim {
namespace {

// Device times a stamp can hold: day 0 to day 65535.
int64_t bounded(int64_t device_ms) {
  constexpr int64_t last = (int64_t{std::numeric_limits<uint16_t>::max()} + 1) * ms_per_day - 1;
  return std::clamp<int64_t>(device_ms, 0, last);
}

} // namespace

// Counting in eras of 400 years, each 146097 days, starting on 1 March.
civil_date civil_from_days(int64_t days) {
  days += 719468; // 1970-01-01 counted from 0000-03-01
  // Division truncates towards zero, so negative days are shifted first to round down: day -1
  // gives era -1 and day 146096 of it.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t day_of_era = days - era * 146097;
  // Takes out the leap days before dividing. Day 1460 is the leap day ending the fourth year:
  // (1460 - 1) / 365 gives year 3, where a plain division would give 4.
  const int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Five months from March on have 153 days. Day 30 gives 152 / 153 = 0, March; day 31 gives 157 /
  // 153 = 1, April.
  const int64_t month_index = (5 * day_of_year + 2) / 153; // 0 = March
  const unsigned day = static_cast<unsigned>(day_of_year - (153 * month_index + 2) / 5 + 1);
  const unsigned month = static_cast<unsigned>(month_index < 10 ? month_index + 3 : month_index - 9);
  // January and February belong to the year that began the March before, hence the added 1.
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// The inverse of civil_from_days: 2000-03-01 is day 0 of era 5, so 5 * 146097 - 719468 = 11017.
int64_t days_from_civil(int64_t year, unsigned month, unsigned day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t month_index = month > 2 ? month - 3 : month + 9;
  const int64_t day_of_year = (153 * month_index + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

int64_t device_ms_of_date(int64_t year, unsigned month, unsigned day) {
  return (days_from_civil(year, month, day) - device_epoch_days) * ms_per_day;
}

dt_kuv_time_stamp to_time_stamp(int64_t device_ms) {
  const int64_t time = bounded(device_ms);
  return {static_cast<int32_t>(time % ms_per_day), static_cast<uint16_t>(time / ms_per_day)};
}

dt_kuv_clock to_clock(int64_t device_ms) {
  const int64_t time = bounded(device_ms);
  const int64_t of_day = time % ms_per_day;
  const civil_date date = civil_from_days(time / ms_per_day + device_epoch_days);
  dt_kuv_clock clock{};
  clock.milliseconds = static_cast<uint16_t>(of_day % ms_per_second);
  clock.second = static_cast<uint8_t>(of_day / ms_per_second % 60);
  clock.minute = static_cast<uint8_t>(of_day / ms_per_minute % 60);
  clock.hour = static_cast<uint8_t>(of_day / ms_per_hour);
  clock.day = static_cast<uint8_t>(date.day);
  clock.month = static_cast<uint8_t>(date.month);
  clock.year = static_cast<int16_t>(date.year);
  return clock;
}

std::optional<int64_t> device_ms_of_clock(const dt_kuv_clock& clock) {
  const unsigned month = clock.month;
  const unsigned day = clock.day;
  if (month < 1 || month > 12 || day < 1 || clock.hour > 23 || clock.minute > 59 || clock.second > 59 ||
      clock.milliseconds > 999)
    return std::nullopt;
  const unsigned next_month = month == 12 ? 1 : month + 1;
  const int64_t next_year = month == 12 ? clock.year + 1 : clock.year;
  // A day beyond the month's end lands on or after the first of the next month. 29 February 2023
  // equals 1 March and is refused; in 2024 it comes before it and passes.
  if (days_from_civil(clock.year, month, day) >= days_from_civil(next_year, next_month, 1))
    return std::nullopt; // no such day in that month
  const int64_t time = device_ms_of_date(clock.year, month, day) + clock.hour * ms_per_hour +
                       clock.minute * ms_per_minute + clock.second * ms_per_second + clock.milliseconds;
  // Clamping changes only times outside the stamp's range, so a difference means the clock can't
  // be held.
  if (time != bounded(time))
    return std::nullopt;
  return time;
}

} // namespace relay_sim
