#pragma once
// The one export of the simulator's communication libraries beyond the system's own: it stops
// the clock of the library's simulated relays at a local time (milliseconds since 1 January
// 1970 00:00 of the local calendar), where it stands until it is set again. Tests and
// demonstrations get the same measured values, states and records every run.

#include <cstdint>

using SetRelayTime_fn = void (*)(int64_t local_ms);
inline constexpr char SetRelayTime_export[] = "zov_set_relay_time";
