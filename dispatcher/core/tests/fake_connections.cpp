/*
 * Notes registration checks, stops and mapping changes as text, and refuses, keeps or echoes
 * frames. Notes and kept frames share one mutex and are read as copies, so a test can look while
 * other threads call in. The factory hands each connection to its caller and keeps only a plain
 * pointer to it.
 */
#include "dispatcher/core/tests/fake_connections.h"

#include "platform/registry/registry.h"

#include <filesystem>

namespace dispatcher::fakes {

bool FakeConnection::CheckRegistration() {
  log("check");
  return true;
}

void FakeConnection::Stop() { log("stop"); }

void FakeConnection::AddMapping(const std::string& destination, const std::string& commtype, int32_t txId,
                                int32_t rxId) {
  log("add " + std::to_string(txId) + " " + std::to_string(rxId) + " " + destination + " " + commtype);
}

void FakeConnection::RemoveMapping(int32_t txId, int32_t rxId) {
  log("remove " + std::to_string(txId) + " " + std::to_string(rxId));
}

bool FakeConnection::PutFrame(const Frame& frame) {
  switch (m_handling) {
  case FrameHandling::refuse: return false;
  // The sink runs inside this call, before m_mutex is taken, and its answer does not change the
  // result.
  case FrameHandling::echo: receive(frame); return true;
  case FrameHandling::keep: break;
  }
  std::lock_guard lock(m_mutex);
  if (m_kept.size() >= 20)
    return false;
  m_kept.push_back(frame);
  return true;
}

std::vector<std::string> FakeConnection::calls() const {
  std::lock_guard lock(m_mutex);
  return m_calls;
}

std::vector<Frame> FakeConnection::kept() const {
  std::lock_guard lock(m_mutex);
  return m_kept;
}

void FakeConnection::log(std::string call) {
  std::lock_guard lock(m_mutex);
  m_calls.push_back(std::move(call));
}

std::unique_ptr<IServerConnection> FakeConnectionFactory::make(int32_t index, IncomingSink& sink) {
  // Indexes start at 0, so the default of -1 fails none.
  if (index == m_failAt)
    return nullptr;
  auto made = std::make_unique<FakeConnection>(index, sink, m_handling);
  m_made.at(size_t(index)) = made.get();
  return made;
}

void fresh_registry() {
  std::error_code ignored;
  for (const auto root : {zov::HKEY_LOCAL_MACHINE, zov::HKEY_CURRENT_USER})
    std::filesystem::remove(zov::registry_file(root), ignored);
}

Frame frame_with(uint32_t routing, uint8_t marker) {
  Frame frame{};
  write_u32le(frame.data(), routing);
  frame[4] = marker;
  // Both ends depend on the marker: 0x05 puts 0xFA in the last byte, so a cut or shifted frame can
  // show.
  frame[FrameSize - 1] = uint8_t(~marker);
  return frame;
}

} // namespace dispatcher::fakes
