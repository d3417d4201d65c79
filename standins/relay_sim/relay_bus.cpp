#include "standins/relay_sim/relay_bus.h"

#include "common/device_prefs/c_can_id_table.h"
#include "standins/relay_sim/relay_device.h"
#include "standins/relay_sim/sim_folders.h"
#include "standins/relay_sim/sim_report.h"

#include <chrono>
#include <thread>

namespace relay_sim {
namespace {

constexpr int32_t can_number_parameter = 393;

// The CAN device number the relay runs with; nothing while a session is open on it, so that a
// number a session writes takes effect when the session ends.
std::optional<int32_t> running_can_number(relay_device& device) {
  std::lock_guard lock(device.mutex());
  if (device.engine().session().owner != 0)
    return std::nullopt;
  const fw::par_info info = device.engine().par_read(can_number_parameter, 0, 0);
  return info.valid ? info.value : 0;
}

} // namespace

relay_bus::relay_bus(std::string caption, const relay_clock& clock) : m_caption(std::move(caption)), m_clock(clock) {}

relay_bus::~relay_bus() = default;

const bus_description& relay_bus::description() {
  if (!m_bus) {
    bus_reading reading = configured_bus();
    if (!reading.error.empty())
      report(m_caption, reading.error);
    m_bus = std::move(reading.bus);
  }
  return *m_bus;
}

relay_device* relay_bus::kuv_relay(uint16_t transmit, uint16_t receive) {
  int64_t timeout_ms = 0;
  if (relay_device* device = find_kuv_relay(transmit, receive, timeout_ms))
    return device;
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

std::string relay_bus::ffs_folder(uint16_t transmit, uint16_t receive) {
  std::lock_guard lock(m_mutex);
  for (const relay_description& relay : description().relays) {
    const can_row row = answering_row(relay);
    if (row.ffs_transmit == transmit && row.ffs_receive == receive)
      return flash_folder(relay.row);
  }
  return {};
}

relay_device& relay_bus::start(const relay_description& relay) {
  const std::string folder = relay_folder(relay.row);
  started_relay& started = m_relays[folder];
  if (!started.device) {
    started.device = std::make_unique<relay_device>(relay, m_clock, folder);
    started.start_number = running_can_number(*started.device).value_or(0);
  }
  return *started.device;
}

can_row relay_bus::answering_row(const relay_description& relay) {
  const auto found = m_relays.find(relay_folder(relay.row));
  if (found == m_relays.end())
    return relay.row;
  started_relay& started = found->second;
  const std::optional<int32_t> number = running_can_number(*started.device);
  if (number && *number == started.start_number) {
    started.moved.reset();
  } else if (number && *number >= 1 && *number <= c_can_id_table::RowCount) {
    const c_can_id_table table;
    const c_can_id_row& ids = table.row(*number - 1);
    started.moved = can_row{ids.kuv_transmit, ids.kuv_receive, ids.ffs_transmit, ids.ffs_receive};
  }
  return started.moved.value_or(relay.row);
}

void relay_bus::clear() {
  std::lock_guard lock(m_mutex);
  m_relays.clear();
  m_bus.reset();
}

} // namespace relay_sim
