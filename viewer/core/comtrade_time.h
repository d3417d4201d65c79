#pragma once
// Instants of COMTRADE files: a date dd/mm/yyyy and a time hh:mm:ss with an optional fraction
// of a second. The digits of the fraction count by their place, so ".05", ".050" and
// ".050000" are all 50 ms; digits beyond the microsecond are dropped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace viewer {

// Microseconds since 1 January 1970 of date and time; nothing when either is not a valid
// date or time (a second of 60 is allowed for a leap second).
std::optional<int64_t> comtrade_microseconds(std::string_view date, std::string_view time);

// "dd/mm/yyyy,hh:mm:ss.ffffff" of microseconds since 1970.
std::string comtrade_microsecond_text(int64_t microseconds);

} // namespace viewer
