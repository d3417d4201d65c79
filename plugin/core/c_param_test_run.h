#pragma once
// c_param_test_run: the endurance test of the parameterisation. Once started it writes one
// parameter (number 1, element 0, the value 50.0, into the set being edited) on every write
// step, which the dialog's timer runs every interval seconds, and counts the writes the relay
// took and those it did not; a display step (every 200 ms) brings the elapsed time up to date.
// A stopped run keeps its counts and time; a new start goes on from them.
//
// The interval lies in min_interval_s..max_interval_s: 0 would make the write timer run as
// fast as the system allows. Writes go only into the edit session of the parameter mode: a
// start outside it, or a write step that finds the mode left (or the host or device client
// gone), stops the run with one message; a write the relay does not take only counts as
// interrupted. Time comes from a millisecond tick source that the caller gives (tests
// advance their own).

#include "plugin/core/c_parameter.h"

#include <cstdint>
#include <functional>
#include <string>

class c_param_test_run {
public:
  using tick_source = std::function<uint32_t()>;

  static constexpr int32_t min_interval_s = 1;
  static constexpr int32_t max_interval_s = 1000;
  static constexpr unsigned display_interval_ms = 200;
  static constexpr uint32_t test_parameter = 1;
  static constexpr uint16_t test_element = 0;
  static constexpr double test_value = 50.0;

  explicit c_param_test_run(tick_source now);

  /// Starts a run writing every interval_s seconds. false, with a message, for an interval
  /// outside the range or outside parameter mode; nothing changes then.
  bool start(int32_t interval_s);
  /// One write (the write timer). false when the run was stopped because writes cannot go on.
  bool write_step();
  /// Brings the elapsed time up to date (the display timer).
  void display_step();
  /// Ends the run; its time is added to the accumulated time.
  void stop();

  bool running() const { return m_running; }
  int32_t interval_s() const { return m_interval_s; }
  int32_t count() const { return m_count; }
  int32_t interrupted() const { return m_interrupted; }
  /// Milliseconds of all runs, the current one up to its last display step.
  uint32_t total_ms() const { return m_total_ms; }

  /// The texts of the dialog's fields: "%d " counts and "h:m:s " elapsed time.
  std::string count_text() const;
  std::string interrupted_text() const;
  std::string elapsed_text() const;

private:
  bool writes_possible() const;
  void refuse();

  tick_source m_now;
  c_parameter m_parameter;
  bool m_running = false;
  int32_t m_interval_s = 1;
  int32_t m_count = 0;
  int32_t m_interrupted = 0;
  uint32_t m_start_ms = 0;
  uint32_t m_accumulated_ms = 0;
  uint32_t m_total_ms = 0;
};
