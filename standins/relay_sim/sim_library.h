#pragma once
// What a communication library of the relay simulator holds for its whole life: the
// relays' clock (the computer's, until a time is set), the bus, and the clients it handed
// out. No exception leaves it: a client that cannot be made is reported.

#include "platform/core/boundary_guard.h"
#include "standins/relay_sim/client_pool.h"
#include "standins/relay_sim/relay_bus.h"
#include "standins/relay_sim/relay_clock.h"

#include <memory>
#include <string>

namespace relay_sim {

template <typename Interface>
class sim_library {
public:
  explicit sim_library(std::string name) : m_name(name), m_bus(std::move(name), m_clock) {}

  // A new client made by make(bus); nullptr when it cannot be made.
  template <typename Make>
  Interface* create(Make&& make) noexcept {
    return zov::guard_boundary(m_name, [&] { return m_clients.add(make(m_bus)); }, nullptr);
  }

  void remove(const Interface* client) noexcept { m_clients.remove(client); }

  // Stops the relays' clock at local_ms (see relay_clock).
  void set_time(int64_t local_ms) noexcept { m_clock.set(local_ms); }

  // Deletes every client, then the relays.
  void clean_up() noexcept {
    m_clients.clear();
    m_bus.clear();
  }

private:
  std::string m_name; // the library's, for reports
  settable_relay_clock m_clock;
  relay_bus m_bus;
  client_pool<Interface> m_clients; // destroyed before the relays its clients use
};

} // namespace relay_sim
