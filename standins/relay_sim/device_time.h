#pragma once
// The relay's time: milliseconds since 1 January 1980 00:00 of its local calendar, and the
// records it is shown in (record time stamps and the device clock).

#include "interfaces/dt_rpc_kuv.h"

#include <cstdint>
#include <optional>

namespace relay_sim {

inline constexpr int64_t ms_per_second = 1000;
inline constexpr int64_t ms_per_minute = 60 * ms_per_second;
inline constexpr int64_t ms_per_hour = 60 * ms_per_minute;
inline constexpr int64_t ms_per_day = 24 * ms_per_hour;

// Days from 1 January 1970 to 1 January 1980.
inline constexpr int64_t device_epoch_days = 3652;

struct civil_date {
  int64_t year;
  unsigned month; // 1..12
  unsigned day;   // 1..31
};

// The Gregorian date of a day counted from 1 January 1970 (negative before it).
civil_date civil_from_days(int64_t days);

// The day number (from 1 January 1970) of a Gregorian date.
int64_t days_from_civil(int64_t year, unsigned month, unsigned day);

// Device time of a local wall time (relay_clock::local_ms).
inline int64_t device_ms_from_local(int64_t local_ms) {
  return local_ms - device_epoch_days * ms_per_day;
}

// Device time of midnight at the start of a date.
int64_t device_ms_of_date(int64_t year, unsigned month, unsigned day);

// A record time stamp: milliseconds since midnight and days since 1 January 1980. Times
// before 1980 give day 0 at midnight; times beyond the last day a stamp can hold give
// that day.
dt_kuv_time_stamp to_time_stamp(int64_t device_ms);

// The device clock record of a device time (the same bounds as to_time_stamp).
dt_kuv_clock to_clock(int64_t device_ms);

// The device time a clock record names (its reserved byte ignored); nothing for a record
// that names no time between 1980 and the last day a time stamp can hold.
std::optional<int64_t> device_ms_of_clock(const dt_kuv_clock& clock);

} // namespace relay_sim
