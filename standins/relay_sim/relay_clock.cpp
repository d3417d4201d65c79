/*
 * Turns the system clock's UTC time into local wall time, or returns UTC when the conversion
 * fails.
 */
#include "standins/relay_sim/relay_clock.h"

#include <chrono>
#include <ctime>

namespace relay_sim {

int64_t system_relay_clock::local_ms() const {
  const auto now = std::chrono::system_clock::now();
  const int64_t utc_ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  if (!localtime_r(&seconds, &local))
    return utc_ms;
  // tm_gmtoff is seconds east of UTC: at UTC+1, 3600 adds 3600000 ms.
  return utc_ms + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

} // namespace relay_sim
