/*
 * Finds which simulated relay answers on a pair of CAN identifiers, for KUV clients and for flash
 * access. Both lookups hold m_mutex while they walk the described relays and compare the row each
 * one answers on now. The KUV path starts the matching relay, while the flash path only returns
 * its folder. Reporting and the time-out wait come after the lock is released.
 */
#include "standins/relay_sim/relay_bus.h"

#include "standins/relay_sim/relay_device.h"
#include "standins/relay_sim/sim_folders.h"
#include "standins/relay_sim/sim_report.h"

#include <chrono>
#include <thread>
#include <utility>

namespace relay_sim {
relay_bus::relay_bus(std::string caption, const relay_clock& clock) : m_caption(std::move(caption)), m_clock(clock) {}

relay_bus::~relay_bus() = default;

// The caller must hold m_mutex; the reference is valid until clear() resets m_bus.
const bus_description& relay_bus::description() {
  if (!m_bus) {
    bus_reading reading = configured_bus();
    m_unreported = std::move(reading.error);
    m_bus = std::move(reading.bus);
  }
  return *m_bus;
}

void relay_bus::report_reading() {
  std::string error;
  {
    std::lock_guard lock(m_mutex);
    // Emptying the text under the lock lets only one of several simultaneous callers report it.
    error = std::exchange(m_unreported, {});
  }
  if (!error.empty())
    report(m_caption, error);
}

relay_device* relay_bus::kuv_relay(uint16_t transmit, uint16_t receive) {
  int64_t timeout_ms = 0;
  relay_device* device = find_kuv_relay(transmit, receive, timeout_ms);
  report_reading();
  if (device)
    return device;
  // Sleeping without m_mutex keeps lookups by other threads from waiting too.
  if (timeout_ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
  return nullptr;
}

relay_device* relay_bus::find_kuv_relay(uint16_t transmit, uint16_t receive, int64_t& timeout_ms) {
  std::lock_guard lock(m_mutex);
  timeout_ms = description().timeout_ms;
  for (const relay_description& relay : description().relays) {
    const can_row row = answering_row(relay);
    if (row.kuv_transmit == transmit && row.kuv_receive == receive)
      return &start(relay);
  }
  return nullptr;
}

std::string relay_bus::ffs_folder(uint16_t transmit, uint16_t receive, int64_t* block_time_ms) {
  std::lock_guard lock(m_mutex);
  if (block_time_ms)
    *block_time_ms = 0;
  for (const relay_description& relay : description().relays) {
    const can_row row = answering_row(relay);
    if (row.ffs_transmit != transmit || row.ffs_receive != receive)
      continue;
    if (block_time_ms)
      *block_time_ms = relay.block_time_ms;
    // The folder follows the described row, not the answering one, so it stays the same when the
    // relay takes another CAN number.
    return flash_folder(relay.row);
  }
  return {};
}

relay_device& relay_bus::start(const relay_description& relay) {
  const std::string folder = relay_folder(relay.row);
  started_relay& started = m_relays[folder];
  if (!started.device)
    started.device = std::make_unique<relay_device>(relay, m_clock, folder);
  return *started.device;
}

can_row relay_bus::answering_row(const relay_description& relay) {
  const std::string folder = relay_folder(relay.row);
  const auto found = m_relays.find(folder);
  if (found == m_relays.end()) {
    const std::optional<int32_t> taken = relay_memory(folder + "/" + memory_file_name).taken_can_number();
    return taken ? row_of_can_number(*taken) : relay.row;
  }
  relay_device& device = *found->second.device;
  // Lock order is bus, then relay: code holding a relay's mutex must not call into the bus, or the
  // two can deadlock.
  std::lock_guard lock(device.mutex());
  return device.answering_row();
}

void relay_bus::clear() {
  std::lock_guard lock(m_mutex);
  // This destroys the devices, so pointers returned by kuv_relay must not be used afterwards.
  m_relays.clear();
  m_bus.reset();
}

} // namespace relay_sim
