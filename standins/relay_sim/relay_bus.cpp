#include "standins/relay_sim/relay_bus.h"

#include "platform/core/ui_port.h"
#include "standins/relay_sim/relay_device.h"
#include "standins/relay_sim/sim_folders.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <sys/syscall.h>
#include <unistd.h>

namespace relay_sim {
namespace {

// Message boxes belong to the thread of the user interface, the process's main thread;
// a bus scan asks for clients on a thread of its own.
bool on_main_thread() {
  return syscall(SYS_gettid) == getpid();
}

void report(const std::string& caption, const std::string& error) {
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), error.c_str());
  if (on_main_thread())
    zov::message_box(error, caption, zov::mb::Ok | zov::mb::IconError);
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
  const relay_description* relay = description().find_kuv(transmit, receive);
  if (!relay)
    return nullptr;
  const std::string folder = relay_folder(relay->row);
  std::unique_ptr<relay_device>& device = m_relays[folder];
  if (!device)
    device = std::make_unique<relay_device>(*relay, m_clock, folder);
  return device.get();
}

std::string relay_bus::ffs_folder(uint16_t transmit, uint16_t receive) {
  std::lock_guard lock(m_mutex);
  const relay_description* relay = description().find_ffs(transmit, receive);
  return relay ? flash_folder(relay->row) : std::string();
}

void relay_bus::clear() {
  std::lock_guard lock(m_mutex);
  m_relays.clear();
  m_bus.reset();
}

} // namespace relay_sim
