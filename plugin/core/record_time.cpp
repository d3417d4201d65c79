/*
 * Checks a recorder stamp, then splits it into a date through the chrono calendar and a time of
 * day through remainders.
 */
#include "plugin/core/record_time.h"

#include <chrono>

namespace {

constexpr int32_t ms_per_second = 1000;
constexpr int32_t ms_per_minute = 60 * ms_per_second;
constexpr int32_t ms_per_hour = 60 * ms_per_minute;
constexpr int32_t ms_per_day = 24 * ms_per_hour;

} // namespace

int convert_record_time(const dt_kuv_time_stamp* stamp, c_record_time* time) {
  if (!stamp || !time)
    return -1;
  const int32_t ms = stamp->milliseconds;
  // Exactly 86400000 is refused too, so hours stay within 0 to 23.
  if (ms < 0 || ms >= ms_per_day)
    return -1;
  using namespace std::chrono;
  const year_month_day date{sys_days{1980y / January / 1} + days{stamp->days}};
  time->day = int(unsigned(date.day()));
  time->month = int(unsigned(date.month()));
  time->year = int(date.year());
  // Each remainder drops the larger units: 50829123 gives 14, 7, 9 and 123.
  time->hours = ms / ms_per_hour;
  time->minutes = ms % ms_per_hour / ms_per_minute;
  time->seconds = ms % ms_per_minute / ms_per_second;
  time->milliseconds = ms % ms_per_second;
  return 0;
}
