/*
 * Shows the PC's and the relay's clocks as text and sets the relay's clock from the PC's. Both
 * jobs take the PC time from the same replaceable source and hold the communication lock while
 * they talk to the relay.
 */
#include "plugin/core/c_date_time_clocks.h"

#include "interfaces/dt_kuv_clock_words.h"
#include "plugin/core/c_comm_lock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

dt_kuv_clock pc_local_clock() {
  // One reading serves seconds and milliseconds; two could fall on either side of a second's
  // change.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  dt_kuv_clock clock{};
  clock.milliseconds = static_cast<uint16_t>(milliseconds);
  clock.second = static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec); // a leap second shows as :59
  clock.minute = static_cast<uint8_t>(local.tm_min);
  clock.hour = static_cast<uint8_t>(local.tm_hour);
  clock.day = static_cast<uint8_t>(local.tm_mday);
  // std::tm counts months from 0 and years from 1900: 0 and 124 become 1 and 2024.
  clock.month = static_cast<uint8_t>(local.tm_mon + 1);
  clock.year = static_cast<int16_t>(local.tm_year + 1900);
  return clock;
}

std::string clock_text(const dt_kuv_clock& clock) {
  char text[48];
  // The hour is not padded and a point precedes the seconds: "05.03.2024 7:08.09".
  std::snprintf(text, sizeof text, "%02u.%02u.%04d %d:%02d.%02d", unsigned{clock.day}, unsigned{clock.month},
                int{clock.year}, int{static_cast<int8_t>(clock.hour)}, int{static_cast<int8_t>(clock.minute)},
                int{static_cast<int8_t>(clock.second)});
  return text;
}

namespace {

// A record the relay filled names a day of a month; the zeros it was made with name none.
bool names_a_date(const dt_kuv_clock& clock) {
  return clock.month >= 1 && clock.month <= 12 && clock.day >= 1 && clock.day <= 31;
}

} // namespace

c_date_time_clocks::c_date_time_clocks(pc_clock_source pc_clock) : m_pc_clock(std::move(pc_clock)) {}

c_date_time_clocks::shown c_date_time_clocks::tick() {
  // Filled in before the client is tested, so the PC time shows without a relay too.
  shown clocks{unknown_text, clock_text(m_pc_clock())};
  if (!m_client)
    return clocks;
  const c_comm_lock lock;
  dt_kuv_clock device{}; // a record the relay did not fill is never shown
  if (m_client->get_date_time(&device) == rpc_result::done && names_a_date(device))
    clocks.device = clock_text(device);
  return clocks;
}

void c_date_time_clocks::synchronise() {
  if (!m_client)
    return;
  dt_kuv_clock pc = m_pc_clock();
  // The source may have left something here; it is cleared before the record is turned into words.
  pc.reserved = 0;
  const dt_kuv_clock_words words = to_clock_words(pc);
  const c_comm_lock lock;
  m_client->device_service_15(words.first, words.second, words.third);
}
