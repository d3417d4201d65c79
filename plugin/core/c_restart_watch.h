#pragma once
// c_restart_watch: watches the relay through a restart, one sign-of-life request a tick (the
// restart dialog ticks it every second). While the relay answers normally it waits; the first
// tick on which the relay does not answer, refuses or is busy marks the restart as seen; the
// next tick on which it answers again (or still does not answer) ends the watch as seen.
// While the relay refuses or is busy after the restart, the watch goes on waiting.
//
// The wait is bounded: after tick_limit ticks of a window without seeing the restart end, the
// watch ends as not seen and says so in a message box: that the restart was not seen, or, when
// the relay went, that it did not come back. Working offline there is no relay to restart, so
// the watch is not needed (wait_needed) and ends at its first tick.
//
// A restart is watched from the moment it is asked for (restart_asked), not from the moment
// its window opens: the messages that stand between the request and the wait may stay open
// longer than the relay takes to go and come back. Until a window takes the watch
// (for_window), the installed c_restart_ticker ticks it; a watch that ended meanwhile ends
// the window at the window's first tick.

#include <cstdint>

// What the watch needs of the window that shows it.
class c_restart_watch_window {
public:
  /// Ends the window; restart_seen tells whether the restart was seen to its end.
  virtual void end_restart_watch(bool restart_seen) = 0;

protected:
  ~c_restart_watch_window() = default;
};

// Ticks the watch of a requested restart while no window shows it (the dialogs' side installs
// one through c_port).
class c_restart_ticker {
public:
  virtual ~c_restart_ticker() = default;
  /// Ticks c_restart_watch::asked() every interval_ms until it ends or a window takes it.
  virtual void start(unsigned interval_ms) = 0;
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
  /// Ticks (of tick_interval_ms) of a window after which the watch gives up: two minutes.
  static constexpr int tick_limit = 120;

  /// false while the plug-in works offline: then there is no restart to wait for.
  static bool wait_needed();

  /// The relay was asked to restart just now; gone: it has stopped answering already. The
  /// plug-in's watch starts over from here and the installed ticker ticks it (online only).
  static void restart_asked(bool gone = false);
  /// The plug-in's watch of the restart asked for last.
  static c_restart_watch& asked();
  /// The watch a restart window shows: the one asked for, or, when no restart was asked for
  /// since the last window, one that starts now. The window owns it until it ends.
  static c_restart_watch& for_window(c_restart_watch_window& window);

  explicit c_restart_watch(c_restart_watch_window& window) : m_window(&window) {}

  /// One step: asks the host for the device client afresh and, with one, the relay for its
  /// device information. A watch that ended while no window showed it ends its window now;
  /// after that it does nothing.
  void tick();

  phase current_phase() const { return m_phase; }
  bool ended() const { return m_phase == phase::done || m_phase == phase::gave_up; }
  int ticks() const { return m_ticks; }
  /// Asked for, not yet ended and no window took it: what the ticker ticks.
  bool unattended() const { return m_asked && !ended(); }
  /// The window goes: the watch no longer reaches it.
  void forget_window() { m_window = nullptr; }

private:
  c_restart_watch() = default;
  void start_over(bool gone);
  void follow_answer(int32_t result);
  void end(phase final_phase);
  void tell_window();

  c_restart_watch_window* m_window = nullptr;
  phase m_phase = phase::waiting_for_restart;
  int m_ticks = 0; // of the window
  bool m_window_told = false;
  bool m_asked = false; // asked for, and no window took it yet
};
