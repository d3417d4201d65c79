/*
 * Shared scaffolding that lets tests drive server connections on real threads without real sleeps.
 * A rig installs fake servers in its directory and has the factory build a connection wired to its
 * clock, messages, events and sink. The clock and both recorders keep their state under a mutex
 * and signal a condition variable on arrivals, so a test waits for a count instead of polling.
 */
#include "dispatcher/servers/tests/server_rig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace dispatcher::servers::testing {

void CountingClock::Sleep(std::chrono::milliseconds duration) {
  // Counted before any parking, so a held sleep of 250 ms already shows in the total while it is
  // still parked.
  m_slept += duration.count();
  std::unique_lock guard(m_mutex);
  if (m_held == duration) {
    ++m_parked;
    // Wakes wait_until_parked, which shares this condition variable with the parked sleepers.
    m_changed.notify_all();
    m_changed.wait(guard, [&] { return m_held != duration; });
    --m_parked;
    return;
  }
  guard.unlock();
  std::this_thread::yield();
}

void CountingClock::hold(std::chrono::milliseconds duration) {
  std::lock_guard guard(m_mutex);
  m_held = duration;
}

void CountingClock::let_go() {
  {
    std::lock_guard guard(m_mutex);
    m_held.reset();
  }
  m_changed.notify_all();
}

void CountingClock::wait_until_parked(size_t count) {
  std::unique_lock guard(m_mutex);
  m_changed.wait(guard, [&] { return m_parked >= count; });
}

size_t CountingClock::parked() const {
  std::lock_guard guard(m_mutex);
  return m_parked;
}

std::vector<std::string> RecordedMessages::texts() const {
  std::lock_guard guard(m_mutex);
  return m_texts;
}

bool RecordedMessages::wait_for(size_t count) const {
  std::unique_lock guard(m_mutex);
  // Returns at once if count is already reached, and false if five seconds pass first.
  return m_changed.wait_for(guard, std::chrono::seconds(5), [&] { return m_texts.size() >= count; });
}

void RecordedMessages::add(std::string text) {
  {
    std::lock_guard guard(m_mutex);
    m_texts.push_back(std::move(text));
  }
  m_changed.notify_all();
}

bool CollectingSink::PutIncomingFrame(const IncomingEntry& entry) {
  {
    std::lock_guard guard(m_mutex);
    m_entries.push_back(entry);
  }
  m_changed.notify_all();
  return true;
}

std::vector<IncomingEntry> CollectingSink::entries() const {
  std::lock_guard guard(m_mutex);
  return m_entries;
}

bool CollectingSink::wait_for(size_t count) const {
  std::unique_lock guard(m_mutex);
  return m_changed.wait_for(guard, std::chrono::seconds(5), [&] { return m_entries.size() >= count; });
}

void within_watchdog(const std::function<void()>& body, std::chrono::seconds limit) {
  std::packaged_task<void()> task(body);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  // An exception in body also makes the future ready, so only a body that is still running gets
  // past the limit.
  if (done.wait_for(limit) != std::future_status::ready) {
    std::fprintf(stderr, "watchdog: the test still runs after %lld s, a hang\n", static_cast<long long>(limit.count()));
    std::fflush(stderr);
    // A hung thread cannot be joined, so the process ends here without running destructors or exit
    // handlers.
    std::_Exit(EXIT_FAILURE);
  }
  runner.join();
  // Rethrows what body threw, after the join: unwinding past a joinable thread would terminate the
  // program.
  done.get();
}

std::string call_text(const std::string& method, const std::string& rest) {
  // The parenthesis stays open, so rest must close it: "Login" and ", 5)" in process 42 give
  // "Login(42, 5)".
  return method + "(" + std::to_string(current_process_id()) + rest;
}

ServerRig::ServerRig() = default;

std::shared_ptr<CFakeBackendServer> ServerRig::install(int32_t index, FrameMode mode, Installation how) {
  const ConnectionTraits& traits = connection_traits(index);
  auto server = std::make_shared<CFakeBackendServer>(traits.layout->number, events, mode);
  // Overrides the caller's choice for this index; how is a copy, so the caller's value stays as it
  // was.
  if (index == 8)
    how.inProcess = true;
  directory.install(traits.progId, server, how);
  return server;
}

ConnectionEnvironment ServerRig::environment(std::string clientName) {
  return {directory, clock, messages, events, sink, std::move(clientName)};
}

std::unique_ptr<CFrameQueueThread> ServerRig::connection(int32_t index, std::string clientName) {
  CServerConnectionFactory factory(directory, clock, messages, events, std::move(clientName));
  std::unique_ptr<IServerConnection> made = factory.make(index, sink);
  // Ownership passes through release; the cast is unchecked and relies on the factory making this
  // type for the index.
  return std::unique_ptr<CFrameQueueThread>(static_cast<CFrameQueueThread*>(made.release()));
}

} // namespace dispatcher::servers::testing
