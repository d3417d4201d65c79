#pragma once
// What the connection tests share: the fake servers' directory, a stall clock that only
// counts, the user's messages and the core's incoming queue as recorders, and a watchdog
// that ends the test program when a test hangs.

#include "dispatcher/core/tests/fake_connections.h"
#include "dispatcher/servers/backend_connections.h"
#include "dispatcher/servers/server_layouts.h"
#include "standins/backend_servers/fake_server_directory.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace dispatcher::servers::testing {

using standins::backend::CFakeBackendServer;
using standins::backend::FaultKnobs;
using standins::backend::FrameMode;
using standins::backend::Installation;
using standins::backend::LoggedCall;

inline const std::string ClientName = "ZOV_COMMUNICATION_DISPATCHER";
inline const std::string UnknownError = "unknown error";

// Counts the time the stalls ask for and yields instead of sleeping. A held duration parks
// every sleep of that length until it is let go: a wait caught in the middle.
class CountingClock final : public IStallClock {
public:
  void Sleep(std::chrono::milliseconds duration) override;
  int64_t slept_ms() const { return m_slept; }

  void hold(std::chrono::milliseconds duration);
  void let_go();
  // Waits (watchdog only) until count sleeps are parked; how many are parked now.
  void wait_until_parked(size_t count);
  size_t parked() const;

private:
  std::atomic<int64_t> m_slept{0};
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::optional<std::chrono::milliseconds> m_held;
  size_t m_parked = 0;
};

class RecordedMessages final : public IUserMessages {
public:
  void PostServerException(const ServerException& failure) override { add(server_exception_text(failure, UnknownError)); }
  void PostMissingClientName() override { add("missing client name"); }
  void PostServerProblem(ServerProblem problem, const std::string& progId, const std::string& detail) override {
    add(problem_text(problem, progId, detail));
  }
  static std::string problem_text(ServerProblem problem, const std::string& progId, const std::string& detail = {}) {
    static const char* const names[] = {"login refused", "connection lost", "receive ended"};
    return std::string(names[int(problem)]) + ": " + progId + (detail.empty() ? "" : " (" + detail + ")");
  }
  std::vector<std::string> texts() const;
  bool wait_for(size_t count) const;

private:
  void add(std::string text);
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::vector<std::string> m_texts;
};

class CollectingSink final : public IncomingSink {
public:
  bool PutIncomingFrame(const IncomingEntry& entry) override;
  std::vector<IncomingEntry> entries() const;
  // Waits (watchdog only) until count entries arrived.
  bool wait_for(size_t count) const;

private:
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::vector<IncomingEntry> m_entries;
};

// Runs body; a body still running after limit fails the test and ends the program.
void within_watchdog(const std::function<void()>& body, std::chrono::seconds limit = std::chrono::seconds(5));

// "<what>(<process id>" followed by the rest, as the fake servers log calls.
std::string call_text(const std::string& method, const std::string& rest = "");

using fakes::frame_with;

struct ServerRig {
  ServerRig();
  // Installs the fake server of a connection index (its ProgID and layout), running unless
  // how says otherwise; the serial base server is installed in process.
  std::shared_ptr<CFakeBackendServer> install(int32_t index, FrameMode mode = FrameMode::echo,
                                              Installation how = Installation{false, true});
  ConnectionEnvironment environment(std::string clientName = ClientName);
  // The connection of an index, made by the factory.
  std::unique_ptr<CFrameQueueThread> connection(int32_t index, std::string clientName = ClientName);

  CLocalEvents events;
  standins::backend::CFakeServerDirectory directory;
  CountingClock clock;
  RecordedMessages messages;
  CollectingSink sink;
};

} // namespace dispatcher::servers::testing
