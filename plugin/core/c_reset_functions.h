#pragma once
// The reset functions of the relay (recorders and counters), one device request each, only
// while the plug-in is in parameter mode. Every outcome is told in a message box with an OK
// button: the refusal outside parameter mode (no device call then), a missing host or client,
// the device's failure with the name of its result, or "Reset OK !" when the relay confirms.
// A relay that answers without confirming gets no message.

#include <cstdint>
#include <string>

namespace reset_code {
inline constexpr int32_t event_recorder = 1;
inline constexpr int32_t fault_recorder = 2;
inline constexpr int32_t switching_cycles = 3;
inline constexpr int32_t i_squared = 4;
inline constexpr int32_t operating_hours = 5;
inline constexpr int32_t reclosing_cycles = 6;
inline constexpr int32_t thermal_replica = 7;
inline constexpr int32_t energy_counter = 8;
} // namespace reset_code

/// The name of a device client's result code as the reset message shows it: "COMM_OK" for 0,
/// "error COMM_..." for 1 to 7, "error <code>" for any other code.
std::string device_result_text(int32_t result);

enum class reset_outcome {
  outside_parameter_mode, // refused before any device call
  no_host,
  no_client,
  failed,        // the device answered with an error result
  confirmed,     // "Reset OK !"
  not_confirmed, // answered, but the done flag was not 1
};

/// Runs reset function code (reset_code) under the host's wait cursor and tells the outcome.
reset_outcome run_reset_function(int32_t code);
