/*
 * Moves a parameter by one unit through the accessor: read the value, write its neighbour, then
 * ask for the text again. What is returned therefore comes from the accessor after the write, not
 * from the sum made here, and nothing is kept between calls.
 */
#include "plugin/core/c_parameter_spin.h"

#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_parameter.h"

namespace {

std::string value_text_or_unreadable(c_parameter& parameter) {
  std::string text;
  return parameter.get_value_text(text) ? text : unreadable_value_text;
}

} // namespace

std::string spin_parameter(c_parameter& parameter, int direction) {
  const c_exe_wait_cursor wait;
  if (direction != 0) {
    double value = parameter.get_value();
    const int step = direction > 0 ? 1 : -1;
    for (int tries = 0; tries < spin_step_tries; ++tries) {
      // Counts on from the last value tried, not from what was stored: starting at 5 it offers 6,
      // then 7, then 8, which gets past values that the device keeps correcting.
      value += step;
      if (value < 0)
        break;
      int corrected = 0;
      if (!parameter.write_value(value, &corrected) || !corrected)
        break;
    }
  }
  return value_text_or_unreadable(parameter);
}

// The routing slot's text is asked with the value as the element, as the relay expects it.
std::optional<std::string> routing_slot_text(c_parameter& parameter) {
  const double value = parameter.get_value();
  std::string text;
  // The sign is tested first because converting a double of -1 or less to uint16_t is undefined.
  if (value < 0 || !parameter.get_current_choice_text(static_cast<uint16_t>(value), text))
    return std::nullopt;
  return text;
}

std::optional<std::string> step_routing_slot(c_parameter& parameter, int change) {
  const c_exe_wait_cursor wait;
  const double value = parameter.get_value();
  if (change < 1 && value <= 0)
    return std::nullopt;
  if (!parameter.write_value(change >= 1 ? value + 1 : value - 1))
    return std::nullopt;
  parameter.read_info();
  return routing_slot_text(parameter).value_or(unreadable_value_text);
}
