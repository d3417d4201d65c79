/*
 * Lets callers inside the process wait on the events they named. Opening a pair wraps its shared
 * event in an adapter whose signal() sets it, so whoever holds the same pair's event is woken. A
 * signal stays set until one wait consumes it, and signals that come before then merge into one.
 */
#include "dispatcher/core/c_local_events.h"

namespace dispatcher {
namespace {

class LocalEvent final : public INamedEvent {
public:
  explicit LocalEvent(std::shared_ptr<CAutoResetEvent> event) : m_event(std::move(event)) {}
  void signal() override { m_event->set(); }

private:
  std::shared_ptr<CAutoResetEvent> m_event;
};

} // namespace

void CAutoResetEvent::set() {
  bool wake = false;
  {
    std::lock_guard lock(m_mutex);
    // A waiter counts itself under this mutex, so one not counted yet will find m_set true.
    wake = !m_set && m_sleepers > 0;
    m_set = true;
  }
  if (wake)
    m_cond.notify_one();
}

bool CAutoResetEvent::try_wait() {
  std::lock_guard lock(m_mutex);
  return std::exchange(m_set, false);
}

bool CAutoResetEvent::wait_for(std::chrono::microseconds limit) {
  std::unique_lock lock(m_mutex);
  ++m_sleepers;
  // The predicate absorbs spurious wake-ups, and a signal already set returns at once.
  const bool woken = m_cond.wait_for(lock, limit, [this] { return m_set; });
  --m_sleepers;
  if (!woken)
    return false;
  m_set = false;
  return true;
}

std::unique_ptr<INamedEvent> CLocalEvents::open(const std::string& owner, const std::string& name) {
  return std::make_unique<LocalEvent>(event(owner, name));
}

std::shared_ptr<CAutoResetEvent> CLocalEvents::existing(const std::string& owner, const std::string& name) {
  std::lock_guard lock(m_mutex);
  const auto it = m_events.find({owner, name});
  return it == m_events.end() ? nullptr : it->second;
}

std::shared_ptr<CAutoResetEvent> CLocalEvents::event(const std::string& owner, const std::string& name) {
  std::lock_guard lock(m_mutex);
  std::shared_ptr<CAutoResetEvent>& slot = m_events[{owner, name}];
  if (!slot)
    slot = std::make_shared<CAutoResetEvent>();
  return slot;
}

} // namespace dispatcher
