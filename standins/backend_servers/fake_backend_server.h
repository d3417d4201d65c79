#pragma once
// A back-end communication server of our own, for tests and demonstration: it speaks one of
// the three layouts, logs every call ("NewClient(4711, ZOV_COMMUNICATION_DISPATCHER)"),
// keeps the mappings and the frames waiting for each logged-in process, and signals the
// event a client named whenever frames wait for it.
//
// Frames a client sends are echoed (routing identifier txId turned into the rxId of the
// first mapping with that txId), returned unchanged (loopback) or only kept. Fault knobs make
// it misbehave: frames answered as the wrong array type or too short, a server exception in
// a named method, every call failing as on a dropped connection, a refused login, sends that
// wait until they are let through.

#include "dispatcher/core/c_local_events.h"
#include "dispatcher/servers/server_object.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace standins::backend {

using dispatcher::Frame;
using dispatcher::servers::ServerArguments;

enum class FrameMode { echo, loopback, keep };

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

// Signals the event a client (its process id) named; called under the server's lock, so it
// must not call back.
using EventSignal = std::function<void(int32_t processId, const std::string& eventName)>;

// The events of the dispatcher's own process.
EventSignal in_process_events(dispatcher::CLocalEvents& events);

class CFakeBackendServer final : public dispatcher::servers::IServerObject {
public:
  // layout 1, 2 or 3 (the dispatch identifiers and AddMapping's argument order).
  CFakeBackendServer(int layout, EventSignal signal, FrameMode mode = FrameMode::echo);
  CFakeBackendServer(int layout, dispatcher::CLocalEvents& events, FrameMode mode = FrameMode::echo)
      : CFakeBackendServer(layout, in_process_events(events), mode) {}
  // Sees every logged call as it is made (under the server's lock).
  void set_call_observer(std::function<void(const LoggedCall&)> observer);

  bool Invoke(int32_t dispid, ServerArguments& arguments) override;

  void set_knobs(FaultKnobs knobs);
  // A frame from the server's side for a logged-in process; false when it is not logged in.
  bool inject(int32_t processId, const Frame& frame);
  // Lets every waiting and later slow send through.
  void release_sends();

  std::vector<std::string> log() const;
  std::vector<LoggedCall> calls() const;
  std::vector<Frame> sent() const;
  // Waits until a logged line starts with prefix, or a sent count is reached; false when
  // limit ran out first (a watchdog: tests never rely on the time).
  bool wait_for_call(const std::string& prefix, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
  bool wait_for_sent(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
  bool logged_in(int32_t processId) const;

private:
  // A frame waiting for its client, with the form its answer takes (the knobs when it was
  // queued).
  struct Waiting {
    Frame frame;
    bool wrongArrayType;
    bool shortArray;
  };
  struct Client {
    std::string event; // its name; empty until named
    std::deque<Waiting> waiting;
    std::vector<std::pair<int32_t, int32_t>> mappings; // (txId, rxId)
  };

  std::string method_name(int32_t dispid) const;
  bool handle(const std::string& method, ServerArguments& arguments, std::unique_lock<std::mutex>& guard);
  bool add_mapping(Client& client, const ServerArguments& arguments);
  bool send_frame(const ServerArguments& arguments, std::unique_lock<std::mutex>& guard);
  bool receive_frame(Client& client, ServerArguments& arguments);
  void queue_for(int32_t processId, Client& client, const Frame& frame);

  const int m_layout;
  EventSignal m_signal;
  std::function<void(const LoggedCall&)> m_observer;
  const FrameMode m_mode;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  FaultKnobs m_knobs;
  bool m_sendsReleased = false;
  std::map<int32_t, Client> m_clients;
  std::vector<LoggedCall> m_calls;
  std::vector<Frame> m_sent;
};

} // namespace standins::backend
