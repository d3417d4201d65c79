/*
 * Turns readings, codes and clock fields into display strings. Measurements pass through
 * measured_value_text, which mess_item_value calls after asking the item for unit and value;
 * service_value_text formats whole numbers by itself. Nothing here keeps state between calls.
 */
#include "plugin/core/measured_value_texts.h"

#include "platform/text/plain_numbers.h"
#include "plugin/core/c_mess_item.h"
#include "plugin/core/plugin_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr const char* Unreadable = plugin_ids::fixed_text::Unreadable;

} // namespace

std::string measured_value_text(double value, int decimals, std::string_view unit) {
  // Places outside 0 to 6 are pulled to the nearer limit: -1 formats like 0, 9 like 6.
  std::string text = zov::fixed(value, std::clamp(decimals, 0, 6), 7);
  text += ' ';
  text += unit;
  return text;
}

std::string mess_item_name(c_mess_item& item) {
  std::string name;
  return item.get_name_text(name) ? name : std::string(Unreadable);
}

// The unit is asked first: a failed read clears the item, and the value then reads afresh.
std::string mess_item_value(c_mess_item& item, int mode, int decimals) {
  std::string unit;
  if (!item.get_value_text(mode, unit))
    unit = Unreadable;
  return measured_value_text(item.get_value(mode), decimals, unit);
}

std::string service_value_text(double value, const std::optional<std::string>& unit) {
  // A device value (an int32 over its scale) always lies in this range.
  constexpr double lowest = double(std::numeric_limits<int32_t>::min());
  constexpr double highest = double(std::numeric_limits<int32_t>::max());
  // NaN and the infinities become 0 before the cast, since clamp would pass NaN through and
  // converting it to an integer is undefined. Clamping comes before the cast for the same reason:
  // long may have only 32 bits, so 3e9 ends as 2147483647.
  const long whole = std::isfinite(value) ? long(std::clamp(std::trunc(value), lowest, highest)) : 0;
  std::string text = std::to_string(whole);
  if (unit)
    text += ' ' + *unit;
  return text;
}

std::string software_type_text(int32_t type) {
  switch (type) {
  case 1:
    return "SW-TYPE 1.0";
  case 2:
    return "SW-TYPE 2.0";
  case 3:
    return "SW-TYPE 3.0";
  default:
    return "SW-TYPE -.-";
  }
}

std::string clock_date_text(const dt_kuv_clock& clock) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", clock.day, clock.month, clock.year);
  return text;
}

std::string clock_time_text(const dt_kuv_clock& clock) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d:%02d", clock.hour, clock.minute);
  return text;
}
