#pragma once
// The simulated bus as one communication library sees it: the description, read when a
// client is first asked for, and the relays on it, each started when a client for it is
// first made and kept until the library cleans up.
//
// A relay that took another CAN device number (relay_device::taken_can_number) answers on that
// number's row of the CAN identifier table instead of the row the description gives it; a
// relay this library has not started yet answers where its memory says.
//
// A description that cannot be read leaves the bus empty. Its errors, every bad line, are
// reported once per reading through the user-interaction port (and on standard error) when a
// KUV client asks for a relay; the flash library, which reads the same file, stays silent, so
// that a person sees one message.

#include "standins/relay_sim/bus_description.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace relay_sim {

class relay_clock;
class relay_device;

class relay_bus {
public:
  // caption: the library's name, the caption of the error box; clock: the relays' time.
  relay_bus(std::string caption, const relay_clock& clock);
  ~relay_bus();

  // The relay whose KUV identifiers these are; nullptr when none answers on them, after the
  // bus's time-out (the wait of a client that gets no answer).
  relay_device* kuv_relay(uint16_t transmit, uint16_t receive);

  // The flash folder of the relay whose FFS identifiers these are; empty when none. The
  // relay's block time goes to block_time_ms when given (0 without a relay).
  std::string ffs_folder(uint16_t transmit, uint16_t receive, int64_t* block_time_ms = nullptr);

  // Forgets the relays and the description (read again on the next request).
  void clear();

private:
  const bus_description& description();
  relay_device* find_kuv_relay(uint16_t transmit, uint16_t receive, int64_t& timeout_ms);
  // The row relay answers on now.
  can_row answering_row(const relay_description& relay);
  relay_device& start(const relay_description& relay);
  // Reports the error of the last reading once, outside the lock.
  void report_reading();

  struct started_relay {
    std::unique_ptr<relay_device> device;
  };

  std::string m_caption;
  const relay_clock& m_clock;
  std::mutex m_mutex;
  std::optional<bus_description> m_bus;
  std::string m_unreported; // the error of the last reading until it is reported
  std::map<std::string, started_relay> m_relays; // by relay folder
};

} // namespace relay_sim
