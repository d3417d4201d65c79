#pragma once
// The event recorder and the fault recorder of a simulated relay (their kinds are those of
// rpc_recorder). The event recorder holds the toggles of the relay's points; the fault
// recorder holds three entries (pickup, trip, dropout) of a fault every seven minutes, with
// the measured values at the fault. Both are functions of the device time and the
// recorder's last reset.
//
// Entries are numbered by their 16-bit serial number since device time 0; a recorder
// holds its newest entries, at most its capacity, and never more than its last record
// number, so the window from the first to the last record never wraps round 0.

#include "interfaces/dt_rpc_kuv.h"

#include <cstdint>
#include <optional>
#include <string>

namespace relay_sim {

class relay_memory;

namespace recorders {

inline constexpr uint16_t event_capacity = 100;
inline constexpr uint16_t fault_capacity = 60;
inline constexpr int64_t fault_period_ms = 7 * 60 * 1000;

struct window {
  uint16_t last_record = 0;
  uint16_t count = 0;
};

struct entry {
  uint16_t entry_number = 0;
  uint16_t fault_number = 0;
  dt_kuv_time_stamp time{};
  std::string module;
  std::string code;
  std::string information;
};

// A measured value recorded with a fault.
struct recorded_value {
  int32_t measurement = 0; // the measurement identifier
  dt_kuv_measured_value value{};
};

// The newest record and the number of records of recorder `kind` (1 or 2); nothing for
// another kind.
std::optional<window> records(uint16_t kind, int64_t device_ms, const relay_memory& memory);

// Record `record` of recorder `kind`; nothing when the recorder does not hold it.
std::optional<entry> read(uint16_t kind, uint16_t record, int64_t device_ms, const relay_memory& memory,
                          int32_t language);

// Value `index` recorded with fault record `record`; nothing when there is none.
std::optional<recorded_value> fault_value(uint16_t record, uint16_t index, int64_t device_ms,
                                          const relay_memory& memory);

} // namespace recorders
} // namespace relay_sim
