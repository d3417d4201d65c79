#pragma once
// CFakeBackendServer: the plain back-end server (dispatcher/servers/plain_backend_server.h)
// for tests and demonstration. It logs every call ("NewClient(4711, ZOV_COMMUNICATION_DISPATCHER)") and
// keeps the frames it was sent; fault knobs make it misbehave: frames answered as the wrong
// array type or too short, a server exception in a named method, every call failing as on a
// dropped connection, a refused login, sends that wait until they are let through.

#include "dispatcher/servers/plain_backend_server.h"

#include <chrono>

namespace standins::backend {

using dispatcher::Frame;
using dispatcher::servers::CPlainBackendServer;
using dispatcher::servers::EventSignal;
using dispatcher::servers::FrameMode;
using dispatcher::servers::in_process_events;
using dispatcher::servers::in_process_object;
using dispatcher::servers::ServerArguments;

struct FaultKnobs {
  bool wrongArrayType = false; // frames answered as type 0x2011
  bool shortArrays = false;    // frames answered with ShortArraySize bytes
  std::string raiseIn = {};    // a method that raises a server exception ("ReceiveFrame", ...)
  bool dropped = false;        // every call fails as if the server were gone
  bool refuseLogin = false;    // NewClient answers FALSE
  bool slowSends = false;      // SendFrame waits until release_sends(), or sendDelay when set
  std::chrono::milliseconds sendDelay{0};
};

inline constexpr size_t ShortArraySize = 1000;
inline constexpr const char* ExceptionSource = "FakeServer";

struct LoggedCall {
  int32_t dispid;
  std::string text;
};

class CFakeBackendServer final : public CPlainBackendServer {
public:
  using CPlainBackendServer::CPlainBackendServer;
  // Sees every logged call as it is made (under the server's lock).
  void set_call_observer(std::function<void(const LoggedCall&)> observer);

  void set_knobs(FaultKnobs knobs);
  // Lets every waiting and later slow send through.
  void release_sends();

  std::vector<std::string> log() const;
  std::vector<LoggedCall> calls() const;
  std::vector<Frame> sent() const;
  // Waits until a logged line starts with prefix, or a sent count is reached; false when
  // limit ran out first (a watchdog: tests never rely on the time).
  bool wait_for_call(const std::string& prefix, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
  bool wait_for_sent(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
  void before_call(const std::string& method, int32_t dispid, const ServerArguments& arguments,
                   std::unique_lock<std::mutex>& guard) override;
  bool accepts_login() const override { return !m_knobs.refuseLogin; }
  void on_sent(const Frame& frame, std::unique_lock<std::mutex>& guard) override;
  dispatcher::AutomationVariant answer_for(const Frame& frame) const override;

  std::function<void(const LoggedCall&)> m_observer;
  FaultKnobs m_knobs;
  bool m_sendsReleased = false;
  std::vector<LoggedCall> m_calls;
  std::vector<Frame> m_sent;
};

} // namespace standins::backend
