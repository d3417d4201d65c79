/*
 * Runs one scan at a time on a worker thread: start claims the running marker, run walks the slots
 * and reports each step to the events object, and join collects the old thread before the next
 * start or destruction.
 */
#include "scan/c_bus_scan_thread.h"

c_bus_scan_thread::c_bus_scan_thread(c_kuv_client_source& clients, c_scan_events& events)
    : m_scanner(clients), m_events(events) {}

c_bus_scan_thread::~c_bus_scan_thread() {
  cancel();
  join();
}

bool c_bus_scan_thread::start(const request& scan) {
  if (m_running.exchange(true))
    return false;
  join(); // the thread of the scan before has ended or is about to
  // A cancel left over from the previous scan would end the new loop before its first slot.
  m_cancel.store(false);
  m_thread = std::thread([this, scan] { run(scan); });
  return true;
}

void c_bus_scan_thread::join() {
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
    m_thread.join();
}

void c_bus_scan_thread::run(const request& scan) {
  if (scan.reset)
    m_events.slots_reset();
  for (int slot = scan.first; slot <= scan.last && !m_cancel.load(); ++slot)
    scan_slot(slot, scan);
  m_running.store(false);
  m_events.scan_ended();
}

void c_bus_scan_thread::scan_slot(int slot, const request& scan) {
  // connected_slot counts from 1 and slot from 0.
  if (scan.connected_slot == slot + 1) {
    m_events.slot_connected(slot);
    return;
  }
  m_events.slot_started(slot);
  c_slot_device device;
  if (m_scanner.QuerySlot(slot, device))
    m_events.slot_answered(slot, device, scan.known.is_known(device));
  m_events.slot_finished(slot);
}
