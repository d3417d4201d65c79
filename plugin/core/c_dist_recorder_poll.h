#pragma once
// c_dist_recorder_poll: the disturbance recorder dialog's work with the relay, ticked once a
// poll interval by the dialog's timer (by hand in the tests). It reads the records, starts a
// recording, deletes a record, and while a recording is under way polls until no record with
// the value 0 is left, blinking the status line, with the host's wait cursor shown; an active
// phase longer than the time-out stops the polling. A record whose read fails is left out, so
// it never becomes a name to delete or copy.

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_dist_record_list.h"
#include "plugin/core/c_exe_wait_cursor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The relay's disturbance recorder operations; each answer is empty or false when the relay
// did not answer with done.
class c_dist_recorder_device {
public:
  struct record {
    dt_kuv_clock clock{};
    int32_t value = 0;
    std::string name;
  };

  virtual ~c_dist_recorder_device() = default;
  virtual std::optional<uint16_t> record_count() = 0;
  virtual std::optional<record> read_record(uint16_t index) = 0;
  virtual bool trigger() = 0;
  virtual bool remove(const std::string& file_name) = 0;
  virtual std::optional<std::string> status() = 0;
};

// What the poll shows: the status line and the record tree's item texts.
class c_dist_recorder_screen {
public:
  virtual ~c_dist_recorder_screen() = default;
  virtual void show_status(const std::string& text) = 0;
  virtual void show_records(const std::vector<std::string>& item_texts) = 0;
};

class c_dist_recorder_poll {
public:
  static constexpr uint32_t poll_interval_ms = 1000;
  static constexpr uint32_t time_out_ms = 600000;

  c_dist_recorder_poll(c_dist_recorder_device& device, c_dist_recorder_screen& screen);

  /// Shows the status and the records and takes the recorder state from them.
  void start();
  /// One poll interval has passed.
  void tick();
  /// Starts a recording; false when the relay refused (the state stays).
  bool trigger();
  /// Deletes the record an item text names and shows the records again; false when the text
  /// names no record or the relay refused.
  bool delete_record(const std::string& item_text);

  dist_recorder::state state() const { return m_state; }
  bool shows_wait_cursor() const { return m_active_wait.has_value(); }

private:
  void show_status(bool with_text);
  void fill_tree();
  bool poll_records(); // false when the count read failed
  void end_active_phase();

  c_dist_recorder_device& m_device;
  c_dist_recorder_screen& m_screen;
  c_dist_record_list m_records;
  dist_recorder::state m_state = dist_recorder::state::idle;
  uint32_t m_active_ms = 0;
  uint32_t m_idle_polls = 0;
  bool m_blink = true;
  std::optional<c_exe_wait_cursor> m_active_wait;
};
