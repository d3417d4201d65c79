#pragma once
// What a communication library of the relay simulator holds for its whole life: the
// relays' clock (the computer's, until a time is set), the bus, and the clients it handed
// out. No exception leaves it: a client that cannot be made is reported.

#include "platform/core/boundary_guard.h"
#include "standins/relay_sim/client_pool.h"
#include "standins/relay_sim/relay_bus.h"
#include "standins/relay_sim/relay_clock.h"

#include <cstdint>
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

// The entry points of one simulator library over its single sim_library: Name is the
// library's name, make_client(bus, transmit_id, receive_id) makes a client on the bus.
template <typename Interface, const char* Name, auto make_client>
struct sim_library_entries {
  static sim_library<Interface>& library() {
    static sim_library<Interface> state(Name);
    return state;
  }

  static Interface* get_client(const char*, const char*, uint16_t transmit_id, uint16_t receive_id) noexcept {
    return library().create([&](relay_bus& bus) { return make_client(bus, transmit_id, receive_id); });
  }

  static void remove_client(Interface* client) noexcept { library().remove(client); }
  static void clean_up() noexcept { library().clean_up(); }
  static void set_time(int64_t local_ms) noexcept { library().set_time(local_ms); }
};

} // namespace relay_sim
