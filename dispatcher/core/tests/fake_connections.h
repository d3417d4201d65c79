#pragma once
// Fake server connections for tests and benchmarks: each records what the core asked of it
// and either refuses frames (as a connection that is not started), keeps them, or echoes
// them back as if its server had answered with the same frame.

#include "dispatcher/core/server_connection.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace dispatcher::fakes {

enum class FrameHandling { refuse, keep, echo };

class FakeConnection final : public IServerConnection {
public:
  FakeConnection(int32_t index, IncomingSink& sink, FrameHandling handling)
      : m_index(index), m_sink(sink), m_handling(handling) {}

  int32_t GetIndex() const override { return m_index; }
  bool CheckRegistration() override;
  void Stop() override;
  void AddMapping(const std::string& destination, const std::string& commtype, int32_t txId, int32_t rxId) override;
  void RemoveMapping(int32_t txId, int32_t rxId) override;
  bool PutFrame(const Frame& frame) override;

  // "add <tx> <rx> <destination> <commtype>", "remove <tx> <rx>", "check", "stop".
  std::vector<std::string> calls() const;
  std::vector<Frame> kept() const;
  // Hands a frame to the core as if the server had sent it.
  bool receive(const Frame& frame) { return m_sink.PutIncomingFrame(make_entry(uint32_t(m_index), frame)); }

private:
  void log(std::string call);

  int32_t m_index;
  IncomingSink& m_sink;
  FrameHandling m_handling;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_calls;
  std::vector<Frame> m_kept;
};

class FakeConnectionFactory final : public IConnectionFactory {
public:
  explicit FakeConnectionFactory(FrameHandling handling = FrameHandling::keep, int32_t fail_at = -1)
      : m_handling(handling), m_failAt(fail_at) {}

  std::unique_ptr<IServerConnection> make(int32_t index, IncomingSink& sink) override;
  // The connection made for index (alive while the core keeps it).
  FakeConnection& at(int32_t index) const { return *m_made.at(size_t(index)); }

private:
  FrameHandling m_handling;
  int32_t m_failAt;
  std::array<FakeConnection*, ConnectionCount> m_made{};
};

// Empties the test's registry store (its own folder), so that nothing an earlier run of the
// same test stored is found.
void fresh_registry();

// A frame with the routing identifier and a marker byte after it.
Frame frame_with(uint32_t routing, uint8_t marker = 0);

} // namespace dispatcher::fakes
