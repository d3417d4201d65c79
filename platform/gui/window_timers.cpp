#include "platform/gui/window_timers.h"

namespace zov::gui {

WindowTimers::WindowTimers(Handler on_timer) : m_on_timer(std::move(on_timer)) {}

WindowTimers::~WindowTimers() { kill_all(); }

unsigned WindowTimers::set(unsigned id, unsigned ms) {
  std::unique_ptr<QTimer>& timer = m_timers[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] { m_on_timer(id); });
  }
  timer->start(int(ms));
  return id;
}

bool WindowTimers::kill(unsigned id) {
  auto it = m_timers.find(id);
  if (it == m_timers.end() || !it->second->isActive())
    return false;
  it->second->stop(); // kept, so a handler may kill the timer that called it
  return true;
}

void WindowTimers::kill_all() {
  for (auto& [id, timer] : m_timers)
    timer->stop();
}

bool WindowTimers::running(unsigned id) const {
  auto it = m_timers.find(id);
  return it != m_timers.end() && it->second->isActive();
}

unsigned WindowTimers::period(unsigned id) const { return running(id) ? unsigned(m_timers.at(id)->interval()) : 0; }

bool WindowTimers::fire(unsigned id) {
  if (!running(id))
    return false;
  m_on_timer(id);
  return true;
}

} // namespace zov::gui
