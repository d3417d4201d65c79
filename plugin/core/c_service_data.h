#pragma once
// c_service_data: what the service window shows of the relay, read tick by tick of the
// window's timer: the model text, the software versions of the main processor and of the
// signal processor, the software type and a list of service values (filled once, on the
// first tick at which the relay answers), and the device clock (on every tick). The first
// tick comes 500 ms after the window opens, every later one 5 s after the one before.
//
// A relay that does not answer, or answers busy, shows "-?-" for its clock; the versions and
// the list wait for the next tick, and list rows that could not be read are read again on the
// following ticks until they are. Every tick holds the communication lock and asks the host
// for the device client afresh.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class c_service_data {
public:
  static constexpr unsigned first_tick_ms = 500;
  static constexpr unsigned tick_ms = 5000;

  // The measurement identifiers of the list's rows; 0 marks a separator row.
  static constexpr std::array<uint32_t, 17> row_ids = {52, 0, 53, 54, 0, 55, 56, 0, 57, 0, 58, 0, 59, 0, 60, 61, 62};

  // One row of the list: a separator, or a name and a value.
  struct row {
    bool separator = false;
    std::string name;
    std::string value;
  };

  struct versions {
    std::string model;
    std::string main;
    std::string signal_processor;
  };

  // What one tick found. Parts left empty were not read: the window keeps what it shows.
  struct tick_result {
    std::optional<versions> identity;
    std::optional<std::string> software_type;
    std::optional<std::vector<row>> list;          // the whole list, on the first fill
    std::vector<std::pair<std::size_t, row>> rows; // rows read again afterwards
    std::string date;                              // "-?-" when the clock cannot be read
    std::string time;
  };

  /// One tick of the window's timer.
  tick_result tick();

  /// True until versions, software type and list have been filled once.
  bool first_fill_pending() const { return m_first_fill_pending; }

  /// Reads row index of the list (index below row_ids.size()); complete is set to whether its
  /// name and value were read.
  static row read_row(std::size_t index, bool& complete);

private:
  bool fill_identity(tick_result& result);
  void fill_list(tick_result& result);
  void read_unread_rows(tick_result& result);

  bool m_first_fill_pending = true;
  std::vector<std::size_t> m_unread_rows;
};
