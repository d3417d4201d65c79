/*
 * Turns a device stamp into calendar fields by taking whole years and then whole months off the
 * day count, and formats the time part as text.
 */
#include "plugin/core/record_clock.h"

#include <array>
#include <cstdio>

namespace {

constexpr int first_year = 1980;
constexpr std::array<int, 12> month_lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int year_length(int year) { return is_leap_year(year) ? 366 : 365; }

int month_length(int month, int year) {
  return month == 2 && is_leap_year(year) ? 29 : month_lengths[std::size_t(month - 1)];
}

} // namespace

bool is_leap_year(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

int stamp_to_clock(const dt_kuv_time_stamp* stamp, dt_kuv_clock* clock) {
  if (!stamp || !clock)
    return -1;
  const uint32_t ms = uint32_t(stamp->milliseconds);
  clock->milliseconds = uint16_t(ms % 1000);
  clock->second = uint8_t(ms / 1000 % 60);
  clock->minute = uint8_t(ms / 60000 % 60);
  clock->hour = uint8_t(ms / 3600000);
  int days = stamp->days;
  int year = first_year;
  // Day 366 takes off the 366 days of the leap year 1980 and leaves 0, which is 1 January 1981.
  while (days >= year_length(year)) {
    days -= year_length(year);
    ++year;
  }
  int month = 1;
  while (days >= month_length(month, year)) { // ends by December: days < the year's length
    days -= month_length(month, year);
    ++month;
  }
  // What is left counts from 0 within the month: day 59 of 1980 leaves 28 after January, hence 29
  // February.
  clock->day = uint8_t(days + 1);
  clock->month = uint8_t(month);
  clock->year = int16_t(year);
  return 0;
}

std::string record_time_text(const dt_kuv_clock& clock) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d.%02d.%03d", clock.hour, clock.minute, clock.second,
                clock.milliseconds);
  return text;
}
