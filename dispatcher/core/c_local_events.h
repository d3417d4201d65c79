#pragma once
// The named events of callers inside the process: each (owner, name) is one auto-reset
// event, created at the first open and shared by every later open of the same pair, so a
// caller can wait on the event it named. Used by in-process callers, tests and benchmarks.

#include "dispatcher/core/named_event.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace dispatcher {

class CAutoResetEvent {
public:
  void set();
  // Consumes the signal when it is set; false at once otherwise.
  bool try_wait();
  // Waits for the signal and consumes it; false when the time ran out.
  bool wait_for(std::chrono::microseconds limit);

private:
  std::mutex m_mutex;
  std::condition_variable m_cond;
  bool m_set = false;
  int m_sleepers = 0;
};

class CLocalEvents final : public IEventFactory {
public:
  std::unique_ptr<INamedEvent> open(const std::string& owner, const std::string& name) override;
  // The event of that pair, created when it does not exist yet.
  std::shared_ptr<CAutoResetEvent> event(const std::string& owner, const std::string& name);
  // The event of that pair when it exists; null otherwise (nothing is created).
  std::shared_ptr<CAutoResetEvent> existing(const std::string& owner, const std::string& name);

private:
  std::mutex m_mutex;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<CAutoResetEvent>> m_events;
};

} // namespace dispatcher
