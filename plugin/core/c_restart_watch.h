#pragma once
// c_restart_watch: watches the relay through a restart, one sign-of-life request a tick (the
// restart dialog ticks it every second). While the relay answers normally it waits; the first
// tick on which the relay does not answer, refuses or is busy marks the restart as seen; the
// next tick on which it answers again (or still does not answer) ends the watch as seen.
// While the relay refuses or is busy after the restart, the watch goes on waiting.
//
// The wait is bounded: after tick_limit ticks without seeing the restart end, the watch ends
// as not seen and says so in a message box: that the restart was not seen, or, when the relay
// went, that it did not come back. Working offline there is no relay to restart, so
// the watch is not needed (wait_needed) and ends at its first tick.

#include <cstdint>

// What the watch needs of the window that shows it.
class c_restart_watch_window {
public:
  /// Ends the window; restart_seen tells whether the restart was seen to its end.
  virtual void end_restart_watch(bool restart_seen) = 0;

protected:
  ~c_restart_watch_window() = default;
};

class c_restart_watch {
public:
  enum class phase : int32_t {
    waiting_for_restart = 0, // the relay still answers as before
    restart_seen = 1,        // it stopped answering normally
    done = 2,                // it came back: the window was ended as seen
    gave_up = 3,             // the time limit passed: the window was ended as not seen
  };

  static constexpr unsigned tick_interval_ms = 1000;
  /// Ticks (of tick_interval_ms) after which the watch gives up: two minutes.
  static constexpr int tick_limit = 120;

  /// false while the plug-in works offline: then there is no restart to wait for.
  static bool wait_needed();

  explicit c_restart_watch(c_restart_watch_window& window) : m_window(window) {}

  /// One step: asks the host for the device client afresh and, with one, the relay for its
  /// device information. Does nothing once the watch has ended.
  void tick();

  phase current_phase() const { return m_phase; }
  bool ended() const { return m_phase == phase::done || m_phase == phase::gave_up; }
  int ticks() const { return m_ticks; }

private:
  void follow_answer(int32_t result);
  void end(phase final_phase);

  c_restart_watch_window& m_window;
  phase m_phase = phase::waiting_for_restart;
  int m_ticks = 0;
};
