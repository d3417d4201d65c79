#pragma once
// Window timers by id: set(id, ms) starts or restarts the timer id, each period delivers
// on_timer(id), kill(id) stops it. Owned by the window whose timers they are; every timer
// stops with it. A handler may kill or restart any timer, its own included.

#include <QTimer>

#include <functional>
#include <map>
#include <memory>

namespace zov::gui {

class WindowTimers {
public:
  using Handler = std::function<void(unsigned id)>;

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
  /// Period of timer id in ms, 0 when it is not running.
  unsigned period(unsigned id) const;
  /// Delivers on_timer(id) at once when timer id runs (for tests); false when it does not.
  bool fire(unsigned id);

private:
  Handler m_on_timer;
  std::map<unsigned, std::unique_ptr<QTimer>> m_timers;
};

} // namespace zov::gui
