/*
 * Maps each timer id to a period, a running flag and a QTimer made when first needed, whose
 * timeout calls the window's handler with the id. Stopping clears the flag and halts the clock but
 * leaves the entry, so set() can reuse both.
 */
#include "platform/gui/window_timers.h"

namespace zov::gui {

namespace {
// Consulted only when a timer is set: clocks already ticking go on when a scope opens, and timers
// set inside one stay silent after it closes until set again.
int g_manual_time = 0; // ManualTime scopes alive; UI thread only
} // namespace

WindowTimers::ManualTime::ManualTime() { ++g_manual_time; }

WindowTimers::ManualTime::~ManualTime() { --g_manual_time; }

WindowTimers::WindowTimers(Handler on_timer) : m_on_timer(std::move(on_timer)) {}

WindowTimers::~WindowTimers() { kill_all(); }

unsigned WindowTimers::set(unsigned id, unsigned ms) {
  Timer& timer = m_timers[id];
  timer.period = ms;
  timer.running = true;
  if (g_manual_time == 0)
    start_clock(id, timer);
  else if (timer.clock)
    timer.clock->stop(); // kept: the handler that calls this may run from its timeout
  return id;
}

void WindowTimers::start_clock(unsigned id, Timer& timer) {
  if (!timer.clock) {
    timer.clock = std::make_unique<QTimer>();
    // Connected once, when the clock is made, so restarting a timer does not deliver its tick
    // twice.
    QObject::connect(timer.clock.get(), &QTimer::timeout, [this, id] { m_on_timer(id); });
  }
  timer.clock->start(int(timer.period));
}

bool WindowTimers::kill(unsigned id) {
  auto it = m_timers.find(id);
  if (it == m_timers.end() || !it->second.running)
    return false;
  it->second.running = false;
  if (it->second.clock)
    it->second.clock->stop(); // kept, so a handler may kill the timer that called it
  return true;
}

void WindowTimers::kill_all() {
  for (auto& [id, timer] : m_timers) {
    timer.running = false;
    if (timer.clock)
      timer.clock->stop();
  }
}

std::vector<unsigned> WindowTimers::running_ids() const {
  std::vector<unsigned> ids;
  for (const auto& [id, timer] : m_timers)
    if (timer.running)
      ids.push_back(id);
  return ids;
}

bool WindowTimers::running(unsigned id) const {
  auto it = m_timers.find(id);
  return it != m_timers.end() && it->second.running;
}

unsigned WindowTimers::period(unsigned id) const { return running(id) ? m_timers.at(id).period : 0; }

bool WindowTimers::fire(unsigned id) {
  if (!running(id))
    return false;
  m_on_timer(id);
  return true;
}

} // namespace zov::gui
