#pragma once
// The date and time of a recorder entry: the device stamps each entry with the milliseconds
// since midnight and the days since 1 January 1980 (day 0).

#include "interfaces/dt_rpc_kuv.h"

struct c_record_time {
  int day = 0;   // 1 to 31
  int month = 0; // 1 to 12
  int year = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int milliseconds = 0;
};

/// Turns stamp into a date (Gregorian calendar) and a time of day.
/// @return 0, or -1 (time left as it was) for a null argument or milliseconds outside one day.
int convert_record_time(const dt_kuv_time_stamp* stamp, c_record_time* time);
