#pragma once
// CPlainBackendServer: a back-end communication server of our own that speaks one of the
// three layouts. It keeps the logged-in processes with their mappings and the frames waiting
// for each, and signals the event a process named whenever frames wait for it. A frame a
// process sends is echoed (routing identifier txId turned into the rxId of the first mapping
// with that txId), returned unchanged (loopback) or only kept. The dispatcher carries one in
// process as its serial base server; the fake of the tests
// (standins/backend_servers/fake_backend_server.h) is this server with a log and fault knobs.

#include "dispatcher/core/c_local_events.h"
#include "dispatcher/servers/server_object.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace dispatcher::servers {

enum class FrameMode { echo, loopback, keep };

// Signals the event a client (its process id) named; called under the server's lock, so it
// must not call back.
using EventSignal = std::function<void(int32_t processId, const std::string& eventName)>;

// The events of the dispatcher's own process.
EventSignal in_process_events(CLocalEvents& events);

// A new object of an in-process server: an identity of its own on the shared server.
std::shared_ptr<IServerObject> in_process_object(
    std::shared_ptr<IServerObject> server);

class CPlainBackendServer : public IServerObject {
public:
  // layout 1, 2 or 3 (the dispatch identifiers and AddMapping's argument order).
  CPlainBackendServer(int layout, EventSignal signal, FrameMode mode = FrameMode::echo);
  CPlainBackendServer(int layout, CLocalEvents& events, FrameMode mode = FrameMode::echo)
      : CPlainBackendServer(layout, in_process_events(events), mode) {}

  bool Invoke(int32_t dispid, ServerArguments& arguments) override;

  // A frame from the server's side for a logged-in process; false when it is not logged in.
  bool inject(int32_t processId, const Frame& frame);
  bool logged_in(int32_t processId) const;

protected:
  // What a derived server adds; each runs under the server's lock (guard holds m_mutex).
  // Before a call is handled (method empty for an unknown dispatch identifier); may throw.
  virtual void before_call(const std::string& method, int32_t dispid, const ServerArguments& arguments,
                           std::unique_lock<std::mutex>& guard);
  virtual bool accepts_login() const { return true; }
  // A frame a process sent, before it is answered.
  virtual void on_sent(const Frame& frame, std::unique_lock<std::mutex>& guard);
  // The variant a waiting frame is handed out as (fixed when the frame is queued).
  virtual AutomationVariant answer_for(const Frame& frame) const;

  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;

private:
  struct Client {
    std::string event; // its name; empty until named
    std::deque<AutomationVariant> waiting;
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
  const FrameMode m_mode;
  std::map<int32_t, Client> m_clients;
};

} // namespace dispatcher::servers
