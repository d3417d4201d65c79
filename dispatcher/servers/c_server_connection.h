#pragma once
// CServerConnection: a connection to a live back-end server. Besides the worker it has a
// named event (its name a new GUID in registry form, 38 characters) that the server signals
// whenever it holds frames for the dispatcher, and a receive thread that logs the dispatcher
// in at the server, waits for the event and hands every frame it fetches to the core.
//
// Start blocks its caller under the connection lock until the receive thread has logged in
// or ended, then for StartSettle more; Connect attaches a driver to the running server or
// starts it and waits ConnectPolls polls for it to announce itself, then ConnectSettle.

#include "dispatcher/servers/c_frame_queue_thread.h"
#include "dispatcher/servers/server_layouts.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace dispatcher::servers {

inline constexpr std::chrono::milliseconds StartSettle{150};
inline constexpr int ConnectPolls = 30;
inline constexpr std::chrono::milliseconds ConnectPoll{100};
inline constexpr std::chrono::milliseconds ConnectSettle{250};

// A new GUID in registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case.
std::string new_guid_text();

class CServerConnection : public CFrameQueueThread {
public:
  CServerConnection(int32_t index, const ConnectionTraits& traits, const ConnectionEnvironment& environment);
  ~CServerConnection() override;

  // Ends the receive thread, then the worker; queued frames stay.
  void Stop() override;

  const std::string& event_name() const { return m_eventName; }
  bool logged_in() const { return m_loggedIn; }

protected:
  // Starts the worker and the receive thread and waits for the login; true when the
  // receive thread is still there. A worker that is being stopped does not start anything.
  virtual bool Start();
  // Attaches the driver to the running server, or starts the server.
  virtual bool Connect(CAutomationDriver& driver);
  // Runs on the receive thread; the derived classes supply the loop.
  virtual void ReceiveLoop() {}

  // The standard loop: connect, NewClient, SetEventName, fetch frames, RemClient. A failed
  // ReceiveFrame ends the loop and RemClient follows; a server exception ends the thread.
  void RunStandardReceiveLoop(const ServerLayout& layout);
  // While run is set: waits for the event, then asks for frames until the server answers
  // FALSE. Only a variant of type exactly 0x2000 holding at least 1032 bytes is taken.
  void FetchFrames(CAutomationDriver& receiver, const ServerLayout& layout);
  // Sends a frame through the send driver (made at the first frame, dropped when it cannot
  // connect). A frame that cannot reach its server (none to connect to, or the call failed and
  // the server no longer runs) loses the server and is kept; one whose call failed at a
  // running server (it raised, or did not answer in time) is dropped.
  SendOutcome SendThroughSendDriver(const Frame& frame, int32_t dispid);
  // A frame that could not reach the server: kept for the worker after a stop, and otherwise
  // kept or dropped as lose_server says.
  SendOutcome unreachable();
  // Ends a receive thread that is there (one that is still waiting for its event included).
  void EndReceiveThread() { end_receive_thread(); }

  std::atomic<bool> m_run{false};
  std::atomic<bool> m_loggedIn{false};

private:
  void receive_entry();
  void end_receive_thread();
  // NewClient: true when the server took the login.
  bool log_in(CAutomationDriver& receiver, const ServerLayout& layout);

  const std::string m_eventName;
  std::shared_ptr<CAutoResetEvent> m_event;
  std::thread m_receiver; // only touched under the lock
  std::atomic<bool> m_receiverEnded{true};
};

} // namespace dispatcher::servers
