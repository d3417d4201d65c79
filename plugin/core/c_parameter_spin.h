#pragma once
// The steps of the dialogs that change a parameter one unit at a time, writing each step into
// the device's open edit session at once: the spin-value dialog and the routing slot of a
// signal relay. Both return the text the dialog shows afterwards.

#include <cstdint>
#include <optional>
#include <string>

class c_parameter;

// What a value dialog shows when the device gives no text for the value.
inline constexpr const char* unreadable_value_text = "-?-";

// How many writes a spin step tries while the device corrects each value it is given.
inline constexpr int spin_step_tries = 12;

/// One step of the spin-value dialog: direction +1 or -1 moves by one display unit from the
/// value the device holds, going on (at most spin_step_tries writes) while the device accepts
/// each value and reports that it corrected it; a value below 0 is never written. Direction 0
/// writes nothing. @return the value text of what the device holds afterwards, or
/// unreadable_value_text.
std::string spin_parameter(c_parameter& parameter, int direction);

/// One step of a routing slot, under the host's wait cursor: a positive change adds 1, any
/// other subtracts 1 while the value is above 0. One write. @return the device's text of the
/// new value (unreadable_value_text when it has none), or nothing when no value was written
/// or the device refused it.
std::optional<std::string> step_routing_slot(c_parameter& parameter, int change);

/// The device's text of the routing slot's present value, or nothing when it has none.
std::optional<std::string> routing_slot_text(c_parameter& parameter);
