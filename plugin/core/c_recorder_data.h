#pragma once
// c_recorder_data: the records of one of the relay's recorders, the event recorder
// ("Ereignisrekorder", kind 1) or the fault recorder ("Fehlerrekorder", kind 2). It reads
// every record the recorder holds when its view first asks and again on the view's "Neu
// lesen", never by polling, and then tells every view. Record numbers count on modulo 65536,
// so a recorder whose numbers run past 65535 to 0 is read whole.
//
// A failed device call, or a counted record the device marks not valid (the recorder changed
// while it was read), shows the recorder's failure message once and leaves the data not valid
// with the records read before it; views show only valid data. The reading holds the communication lock; the fault recorder's shows the
// host's wait cursor too. Texts are Windows-1252 bytes.

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_observed.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// A view of recorder entries.
class c_record_observer {
public:
  /// The records were read again: the view lists them anew.
  virtual void refresh_list() = 0;

protected:
  ~c_record_observer() = default;
};

// One text field of a record: at most 63 characters and a zero byte, as the record keeps it.
class c_record_text {
public:
  static constexpr std::size_t size = 64;

  /// Keeps text, cut to the field's length.
  void assign(std::string_view text);
  std::string_view view() const { return {m_text.data()}; }

private:
  std::array<char, size> m_text{};
};

struct c_recorder_record {
  uint16_t record_number = 0; // the device's number of the entry, as it was asked for
  uint16_t entry_number = 0;  // first number the device reports (column "NR")
  uint16_t fault_number = 0;  // second number (column "Störfall")
  dt_kuv_time_stamp time{};
  c_record_text module;       // column "Modul"
  c_record_text code;         // column "Code", control characters expanded
  c_record_text information;  // column "Information"
};

class c_recorder_data : public c_observed<c_record_observer> {
public:
  /// kind: rpc_recorder::events or rpc_recorder::faults.
  explicit c_recorder_data(uint16_t kind);

  uint16_t kind() const { return m_kind; }
  /// 1 when the last reading finished without a device error.
  uint32_t is_valid() const { return m_valid ? 1 : 0; }
  std::size_t record_count() const { return m_records.size(); }
  /// The record at index, in reading order; null at or beyond the count. A reading makes the
  /// records anew, so views ask again after refresh_list.
  const c_recorder_record* get_record(uint16_t index) const;

  /// Forgets the records and reads the recorder.
  void read_all();
  /// When not valid: read_all, and when that made the data valid every view refreshes.
  void load();
  /// read_all, and when valid every view refreshes ("Neu lesen").
  void reread();

private:
  /// Reads count records from first on. @return the result of the last device call.
  int32_t read_records(dt_rpc_kuv& client, uint16_t first, uint16_t count);
  void report_failure() const;
  void refresh_views();

  uint16_t m_kind;
  bool m_valid = false;
  std::vector<c_recorder_record> m_records;
};
