#pragma once
// c_bus_scan_thread: runs the probes of a scan on a thread of its own, one slot after the
// other, so that the dialog stays responsive. A full scan resets all slots first; a single
// rescan probes one slot. The thread touches nothing but the scanner: what it finds goes to
// a c_scan_events, whose implementation hands it to the dialog's thread.
//
// Shared with the dialog's thread are two atomic flags: the cancel flag (the scan stops
// before its next slot) and the running marker (cleared before scan_ended, which comes
// exactly once for every scan started).

#include "scan/c_bus_scanner.h"

#include <atomic>
#include <thread>

class c_scan_events {
public:
  virtual ~c_scan_events() = default;
  // All slots are reset (a full scan only).
  virtual void slots_reset() = 0;
  // The probe of a slot begins (its animation runs) and ends.
  virtual void slot_started(int slot) = 0;
  virtual void slot_finished(int slot) = 0;
  // The slot of the relay the main program is connected to: shown without a probe.
  virtual void slot_connected(int slot) = 0;
  // A relay answered on the slot.
  virtual void slot_answered(int slot, const c_slot_device& device, bool known_version) = 0;
  // The scan is over (finished or cancelled); running() is false by now.
  virtual void scan_ended() = 0;
};

class c_bus_scan_thread {
public:
  c_bus_scan_thread(c_kuv_client_source& clients, c_scan_events& events);
  // Cancels a running scan and waits for its thread.
  ~c_bus_scan_thread();
  c_bus_scan_thread(const c_bus_scan_thread&) = delete;
  c_bus_scan_thread& operator=(const c_bus_scan_thread&) = delete;

  struct request {
    int first = 0;          // slots first..last (0-based) are scanned
    int last = c_bus_scanner::SlotCount - 1;
    bool reset = true;      // reset all slots first
    int connected_slot = -1; // 1-based slot of the connected relay, never probed; 0 / -1 none
    c_known_versions known;
  };

  // Starts a scan; false (nothing started) while one runs.
  bool start(const request& scan);
  // The scan stops before the next slot; the slot being probed is finished.
  void cancel() { m_cancel.store(true); }
  bool running() const { return m_running.load(); }
  // Waits until the thread has ended.
  void join();

private:
  void run(const request& scan);
  void scan_slot(int slot, const request& scan);

  c_bus_scanner m_scanner;
  c_scan_events& m_events;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_running{false};
  std::thread m_thread;
};
