/*
 * Records what a back-end server is asked and bends its behaviour by the knobs, through hooks that
 * override the plain server's. The hooks run with the server's lock already held, while the public
 * methods take it themselves. Calls, sent frames and the release flag share one condition
 * variable, so each change wakes the waiting tests and slow sends, which then recheck their own
 * condition.
 */
#include "standins/backend_servers/fake_backend_server.h"

#include "dispatcher/servers/connection_environment.h"

#include <algorithm>
#include <cstdio>

namespace standins::backend {
namespace {

using dispatcher::AutomationArgument;
using dispatcher::AutomationVariant;
using dispatcher::FrameSize;
using dispatcher::servers::ServerCallFailed;
using dispatcher::servers::ServerException;

std::string describe(const AutomationArgument& argument) {
  switch (argument.kind) {
  case AutomationArgument::Kind::number:
    return std::to_string(argument.number);
  case AutomationArgument::Kind::text:
    return argument.text;
  case AutomationArgument::Kind::variant:
    break;
  }
  const AutomationVariant& v = argument.variant;
  // A frame is shown by its first four bytes, read as a little-endian number: 01 02 00 00 gives
  // "frame 0x201". Shorter or differently typed variants show as "empty".
  if (v.type == dispatcher::VtArray && v.bytes.size() >= 4) {
    char text[32];
    std::snprintf(text, sizeof text, "frame 0x%X", unsigned(dispatcher::read_u32le(v.bytes.data())));
    return text;
  }
  return "empty";
}

std::string describe(const ServerArguments& arguments) {
  std::string text;
  for (const AutomationArgument& a : arguments)
    text += (text.empty() ? "" : ", ") + describe(a);
  return text;
}

} // namespace

void CFakeBackendServer::set_call_observer(std::function<void(const LoggedCall&)> observer) {
  std::lock_guard guard(m_mutex);
  m_observer = std::move(observer);
}

void CFakeBackendServer::before_call(const std::string& method, int32_t dispid, const ServerArguments& arguments,
                                     std::unique_lock<std::mutex>&) {
  // Logged before the faults below, so a call that fails still appears. A call without a method
  // name is logged by number, as in "#7(...)".
  m_calls.push_back({dispid, (method.empty() ? "#" + std::to_string(dispid) : method) + "(" + describe(arguments) + ")"});
  // The observer runs under the lock: calling log() or a wait method from it would deadlock.
  if (m_observer)
    m_observer(m_calls.back());
  m_changed.notify_all();
  if (m_knobs.dropped)
    throw ServerCallFailed("the server is gone");
  if (!method.empty() && m_knobs.raiseIn == method)
    throw ServerException(ExceptionSource, method + " failed");
}

// Waiting gives up the lock, so other calls can go on meanwhile. A positive delay is an upper
// limit that release_sends() cuts short; with zero the wait has no limit. The frame counts as sent
// only afterwards.
void CFakeBackendServer::on_sent(const Frame& frame, std::unique_lock<std::mutex>& guard) {
  if (m_knobs.slowSends && m_knobs.sendDelay.count() > 0)
    m_changed.wait_for(guard, m_knobs.sendDelay, [this] { return m_sendsReleased; });
  else if (m_knobs.slowSends)
    m_changed.wait(guard, [this] { return m_sendsReleased; });
  m_sent.push_back(frame);
  m_changed.notify_all();
}

AutomationVariant CFakeBackendServer::answer_for(const Frame& frame) const {
  AutomationVariant answer = CPlainBackendServer::answer_for(frame);
  if (m_knobs.wrongArrayType)
    answer.type = dispatcher::VtByteArray;
  if (m_knobs.shortArrays)
    answer.bytes.resize(ShortArraySize);
  return answer;
}

// Wakes nobody: a send already waiting keeps the delay it began with.
void CFakeBackendServer::set_knobs(FaultKnobs knobs) {
  std::lock_guard guard(m_mutex);
  m_knobs = std::move(knobs);
}

void CFakeBackendServer::release_sends() {
  {
    // The flag changes under the lock, so a sender about to sleep cannot miss the wake-up.
    std::lock_guard guard(m_mutex);
    m_sendsReleased = true;
  }
  m_changed.notify_all();
}

std::vector<std::string> CFakeBackendServer::log() const {
  std::lock_guard guard(m_mutex);
  std::vector<std::string> lines;
  for (const LoggedCall& call : m_calls)
    lines.push_back(call.text);
  return lines;
}

std::vector<LoggedCall> CFakeBackendServer::calls() const {
  std::lock_guard guard(m_mutex);
  return m_calls;
}

std::vector<Frame> CFakeBackendServer::sent() const {
  std::lock_guard guard(m_mutex);
  return m_sent;
}

// The whole log is searched, so a matching call made before the wait began returns true at once.
bool CFakeBackendServer::wait_for_call(const std::string& prefix, std::chrono::milliseconds limit) const {
  std::unique_lock guard(m_mutex);
  return m_changed.wait_for(guard, limit, [&] {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const LoggedCall& c) { return c.text.rfind(prefix, 0) == 0; });
  });
}

bool CFakeBackendServer::wait_for_sent(size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock guard(m_mutex);
  return m_changed.wait_for(guard, limit, [&] { return m_sent.size() >= count; });
}

} // namespace standins::backend
