#pragma once
// The device time stamp of a recorder entry as a clock record: milliseconds since midnight
// and days since 1 January 1980 (day 0) become a calendar date and a time of day. The hour
// is not reduced to a day: a stamp past midnight shows hour 24 and up, as the device wrote it.

#include "interfaces/dt_rpc_kuv.h"

#include <string>

/// A year of the Gregorian calendar with 29 February.
bool is_leap_year(int year);

/// Writes stamp's date and time into clock (its reserved byte untouched).
/// @return 0, or -1 when either pointer is null.
int stamp_to_clock(const dt_kuv_time_stamp* stamp, dt_kuv_clock* clock);

/// The clock's time as "hh:mm.ss.mmm" (14:07.09.123).
std::string record_time_text(const dt_kuv_clock& clock);
