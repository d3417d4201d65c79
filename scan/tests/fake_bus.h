/*
 * Turns the CAN number pair the scanner asks for back into a slot and hands out a client bound to
 * the relay put there, if there is one. The client's version request calls the hook and then
 * answers from that relay, as does its device information. The caller gives the client back
 * through remove_client, which keeps the count of open ones right.
 */
#pragma once
// A CAN bus for the scanner's tests: relays by slot, each answering as the test says, and a
// hook that runs inside every version request (a slow relay holds the scan there).

#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "scan/c_bus_scanner.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

// The tests fill this by position, so the order of the fields matters; fields left out keep their
// defaults, which make a present F5 with version 2.9.0.
struct fake_relay {
  int32_t version_result = rpc_result::done; // anything but no_answer counts as present
  int32_t info_result = 0;                   // get_device_info; non-zero: unreadable
  uint32_t model = 3;
  dt_sw_version version{0, 2, 9, 0};
};

class fake_bus final : public c_kuv_client_source {
public:
  void put(int slot, fake_relay relay) { m_relays[slot] = relay; }
  // Runs at the start of each version request, with the slot probed.
  void on_probe(std::function<void(int slot)> hook) { m_hook = std::move(hook); }

  dt_rpc_kuv* get_client(uint16_t kuv_transmit, uint16_t kuv_receive) override {
    const int slot = slot_of(kuv_transmit, kuv_receive);
    const auto found = m_relays.find(slot);
    // The client points into the map, whose elements stay in place when other slots are added. An
    // empty slot still gets a client, one that stays silent.
    auto made = std::make_unique<client>(*this, slot, found == m_relays.end() ? nullptr : &found->second);
    const int open = ++m_open;
    int most = m_most_open.load();
    // Raises the maximum without losing a higher one set by another thread: a failed exchange
    // reloads most, and the loop ends once open no longer exceeds it.
    while (open > most && !m_most_open.compare_exchange_weak(most, open)) {
    }
    return made.release();
  }

  void remove_client(dt_rpc_kuv* client) override {
    --m_open;
    delete client;
  }

  int open_clients() const { return m_open.load(); }
  int most_open_clients() const { return m_most_open.load(); }

private:
  class client final : public refusing_rpc_kuv {
  public:
    client(fake_bus& bus, int slot, const fake_relay* relay) : m_bus(bus), m_slot(slot), m_relay(relay) {}

    int32_t get_version(dt_kuv_version* version) override {
      // The hook comes before the relay check, so silent slots are reported to it as well.
      if (m_bus.m_hook)
        m_bus.m_hook(m_slot);
      if (!m_relay)
        return rpc_result::no_answer;
      *version = {};
      return m_relay->version_result;
    }

    int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                            uint16_t* bugfix, uint16_t*, uint16_t*, uint16_t*, uint16_t*) override {
      if (!m_relay || m_relay->info_result != 0)
        return rpc_result::refused;
      *type = m_relay->model;
      *language = 2;
      *ss = m_relay->version.ss;
      *major = m_relay->version.major;
      *minor = m_relay->version.minor;
      *bugfix = m_relay->version.bugfix;
      return 0;
    }

  private:
    fake_bus& m_bus;
    int m_slot;
    const fake_relay* m_relay;
  };

  static int slot_of(uint16_t transmit, uint16_t receive) {
    const c_can_id_table table;
    for (int slot = 0; slot < table.row_count(); ++slot)
      if (table.row(slot).kuv_transmit == transmit && table.row(slot).kuv_receive == receive)
        return slot;
    return -1;
  }

  // Neither the map nor the hook is locked, so both are to be set before a scan runs on another
  // thread.
  std::map<int, fake_relay> m_relays;
  std::function<void(int)> m_hook;
  std::atomic<int> m_open{0};
  std::atomic<int> m_most_open{0};
};
