#pragma once
// Window timers by id: set(id, ms) starts or restarts the timer id, each period delivers
// on_timer(id), kill(id) stops it. Owned by the window whose timers they are; every timer
// stops with it. A handler may kill or restart any timer, its own included.
//
// Tests take the clock away with a WindowTimers::ManualTime: timers set while one lives run
// (running(), period()) but never tick by themselves; fire(id) is their only tick.

#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zov::gui {

class WindowTimers {
public:
  using Handler = std::function<void(unsigned id)>;

  /// While one lives (on the UI thread), timers set from then on tick only through fire().
  class ManualTime {
  public:
    ManualTime();
    ~ManualTime();
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;
  };

  explicit WindowTimers(Handler on_timer);
  ~WindowTimers();
  WindowTimers(const WindowTimers&) = delete;
  WindowTimers& operator=(const WindowTimers&) = delete;

  /// Starts timer id with period ms (replacing a running one of the same id); answers id.
  unsigned set(unsigned id, unsigned ms);
  /// Stops timer id; false when it was not running.
  bool kill(unsigned id);
  void kill_all();
  bool running(unsigned id) const;
  /// The ids of the timers that run, in ascending order.
  std::vector<unsigned> running_ids() const;
  /// Period of timer id in ms, 0 when it is not running.
  unsigned period(unsigned id) const;
  /// Delivers on_timer(id) at once when timer id runs (one tick, for tests); false when it
  /// does not.
  bool fire(unsigned id);

private:
  struct Timer {
    std::unique_ptr<QTimer> clock; // ticks unless the timer was set on manual time
    unsigned period = 0;
    bool running = false;
  };

  void start_clock(unsigned id, Timer& timer);

  Handler m_on_timer;
  std::map<unsigned, Timer> m_timers;
};

} // namespace zov::gui
