#pragma once
// c_date_time_clocks: the two clocks of the device clock dialog, the relay's and the PC's
// local time, read once a tick (every second), and the setting of the relay's clock from the
// PC's. The device client is handed over before the dialog shows; without one, or when the
// relay does not answer or answers without filling the record (the offline library), the
// relay's clock shows unknown_text. The PC's time comes from a source the caller may replace
// (tests give a fixed time).

#include "interfaces/dt_rpc_kuv.h"

#include <functional>
#include <string>

/// The PC's local time now, in the device clock record (reserved byte 0).
dt_kuv_clock pc_local_clock();

/// A clock as the dialog shows it: "dd.mm.yyyy h:mm.ss" (the hour not padded).
std::string clock_text(const dt_kuv_clock& clock);

class c_date_time_clocks {
public:
  using pc_clock_source = std::function<dt_kuv_clock()>;

  static constexpr unsigned tick_interval_ms = 1000;
  static constexpr const char* unknown_text = "- ? -";

  struct shown {
    std::string device;
    std::string pc;
  };

  explicit c_date_time_clocks(pc_clock_source pc_clock = pc_local_clock);

  /// The client the clocks use from now on (null: none).
  void set_device_client(dt_rpc_kuv* client) { m_client = client; }
  bool has_device_client() const { return m_client != nullptr; }

  /// Reads the relay's clock and the PC's: what the dialog shows for this second.
  shown tick();
  /// Sets the relay's clock to the PC's time now; nothing without a client. A refusal is not
  /// reported: the next tick shows the relay's clock as it reads.
  void synchronise();

private:
  dt_rpc_kuv* m_client = nullptr;
  pc_clock_source m_pc_clock;
};
