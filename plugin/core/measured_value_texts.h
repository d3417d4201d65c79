#pragma once
// The texts of the measured-value and service windows, built from what the relay answers:
// a value with its unit, a measurement's name, a value of the service list, the software
// type and the device clock. A value or text that cannot be read falls back to
// plugin_ids::fixed_text::Unreadable ("-?-"); a value that cannot be read counts as 0.
// Device texts stay Windows-1252 bytes here.

#include "interfaces/dt_rpc_kuv.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class c_mess_item;

/// The value right-aligned in at least seven characters with decimals places, a blank and
/// the unit: "  12.50 A", "   0.00 -?-", "     42 %".
std::string measured_value_text(double value, int decimals, std::string_view unit);

/// The item's name, "-?-" when it cannot be read.
std::string mess_item_name(c_mess_item& item);

/// The item's value in display mode (rpc_display_mode) with its unit, as measured_value_text
/// gives it; an unreadable unit shows as "-?-", an unreadable value as 0.
std::string mess_item_value(c_mess_item& item, int mode, int decimals);

/// A value of the service list: cut towards zero to a whole number, then a blank and the
/// unit ("12 A" for 12.9, "0 A" for -0.5), or the number alone without a unit.
std::string service_value_text(double value, const std::optional<std::string>& unit);

/// "SW-TYPE 1.0", "SW-TYPE 2.0" or "SW-TYPE 3.0" for software types 1 to 3; "SW-TYPE -.-" for any
/// other.
std::string software_type_text(int32_t type);

/// The clock's date as "dd.mm.yyyy".
std::string clock_date_text(const dt_kuv_clock& clock);

/// The clock's time as hours (two places, blank-padded) and minutes: " 9:05".
std::string clock_time_text(const dt_kuv_clock& clock);
