#pragma once
// The measured values of a simulated relay, by measurement identifier: the present values,
// the statistics (maxima and means) and the service data of model T, each meaning what the
// programs' group or row of that identifier shows. Present values swing slowly around a
// working point with a little noise, the thermal image warms up after its reset, counters
// grow from their reset, the service data count the recorders' records and name the active
// protection set; each is a function of the device time and the relay's memory only.
//
// Display mode 2 gives the absolute value in its unit, mode 1 the value relative to its
// rated value in percent (counts and positions have no rated value and give the absolute
// value).

#include "interfaces/dt_rpc_kuv.h"

#include <cstdint>
#include <optional>
#include <string>

namespace relay_sim {

class relay_memory;

namespace measurements {

// The value of measurement `id` in display mode 1 or 2 at a device time; nothing for an
// unknown identifier or mode.
std::optional<dt_kuv_measured_value> value(int32_t id, int32_t mode, int64_t device_ms, const relay_memory& memory);

// The absolute value record of measurement `id` for a value in its unit (a recorded value).
std::optional<dt_kuv_measured_value> absolute_record(int32_t id, double value);

// The rated value of a measurement (its 100 %); nothing for an unknown identifier or a counter.
std::optional<double> rated(int32_t id);

// The name of measurement `id` in the relay's language.
std::optional<std::string> name(int32_t id, int32_t language);

// The text shown behind a value of mode 1 or 2: its unit.
std::optional<std::string> unit(int32_t id, int32_t mode);

} // namespace measurements
} // namespace relay_sim
