#pragma once
// CFrameQueueThread: what every server connection has: its server index, its lock, the
// registration of its server's ProgID, a send queue and the worker thread that empties the
// queue by handing each frame to SendFrame, one at a time, in order, under the connection
// lock. A connection without a worker refuses every frame; frames still queued when a worker
// stops are sent by the next one, each once.
//
// Thread rules: the core calls everything on one thread (the main thread), the worker runs
// SendFrame. Stop and StopWorker hold the lock while they wait for the worker, which never
// blocks on the lock while a stop is pending; a worker that reaches StartWorker or StopWorker
// itself (a send that starts its connection) never waits for itself.
//
// Server calls off the caller's thread: a mapping operation of a connection to a server
// outside the process hands its server calls to the connection's starter thread (Defer),
// which runs them in order; the caller, the core under its lock, goes on at once and never
// waits for a server (one being started, a hung one or a slow one). A stop cuts the starter's
// waits short and lets it finish before the threads end.
//
// A lost server (it went away, or the connection's login there ended): the connection takes
// no frame (PutFrame answers false), and a frame that could not reach the server stays with
// the worker, which sends it, then the queued ones, once the server is back; nothing that was
// accepted is dropped for a server that was not there.

#include "dispatcher/core/server_connection.h"
#include "dispatcher/servers/c_send_queue.h"
#include "dispatcher/servers/connection_environment.h"
#include "dispatcher/servers/connection_lock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace dispatcher::servers {

// The documented stalls, in polls of the stall clock.
inline constexpr std::chrono::milliseconds WorkerStartDelay{30};
inline constexpr std::chrono::milliseconds ThreadStartPoll{100};

// A row of the mapping dialog's server list: the text's number and the image.
struct ServerListRow {
  unsigned textId = 0;
  int image = 0;
  bool operator==(const ServerListRow&) const = default;
};

struct ServerLayout;

// What became of a frame the worker handed to SendFrame: sent (or dropped by a server that
// was there), or kept because it could not reach its server; a kept frame is sent first once
// the server is back (or by the next worker after a stop).
enum class SendOutcome { done, kept };

// What sets one connection class apart from the others.
struct ConnectionTraits {
  const char* progId;
  unsigned textId;         // of the server list's row
  int imageRegistered;
  int imageUnregistered;
  const ServerLayout* layout; // null for the no-server connection
  bool releasesLockBeforeServerAdd = false; // AddMapping lets the worker send meanwhile
  bool removeConnectsWithoutStart = false;  // RemoveMapping only connects (and stops there when it cannot)
  bool startsBeforeSend = false;            // SendFrame starts the connection first
  bool rowShowsStoredFlag = false;          // the row shows the stored flag, no fresh check
};

class CFrameQueueThread : public IServerConnection {
public:
  CFrameQueueThread(int32_t index, const ConnectionTraits& traits, const ConnectionEnvironment& environment);
  ~CFrameQueueThread() override;
  CFrameQueueThread(const CFrameQueueThread&) = delete;
  CFrameQueueThread& operator=(const CFrameQueueThread&) = delete;

  int32_t GetIndex() const final { return m_index; }
  // Resolves the ProgID once; one that failed is tried again at every call.
  bool CheckRegistration() override;
  virtual std::string GetProgID() const { return m_traits.progId; }
  // The row of the server list: the text and the image by the registration state.
  virtual ServerListRow ListRow();
  // Queues a frame for the worker; false when the connection takes no frames (no worker, its
  // server lost) or 20 frames wait.
  bool PutFrame(const Frame& frame) final;

  // Waits until the server calls handed to the starter thread have run (tests).
  void WaitForDeferredCalls();

  bool registered() const { return m_registered; }
  bool worker_running() const { return m_running; }
  size_t queued() const { return m_queue.count(); }
  // Whether server calls wait on the starter thread or run there.
  bool deferred_calls_pending();
  // Whether the connection has lost its server and waits to start it again.
  bool server_lost() const { return m_serverLost; }

protected:
  // Sends one frame; runs on the worker thread under the connection lock.
  virtual SendOutcome SendFrame(const Frame& frame) = 0;
  // Whether PutFrame queues frames now.
  virtual bool accepts_frames() const { return has_worker() && !m_serverLost; }
  bool has_worker() const { return m_hasWorker; }
  // The server is gone or the login there ended: true when the connection keeps its frames
  // for the server's return (and takes no new ones meanwhile), false when it has no way back
  // and drops them.
  virtual bool lose_server() { return false; }
  // The server is back: the worker sends what it kept and the frames are taken again.
  void server_back();
  // Whether the server of the connection's class owns its name (runs) now.
  bool server_runs();

  void StartWorker();
  void StopWorker();
  bool on_worker_thread() const;
  // The class identifier of the resolved ProgID (empty while not registered).
  std::string class_id() const;
  // Attaches the running server of the class; false when none runs.
  bool AttachRunningServer(CAutomationDriver& driver);
  // Starts the server into the driver, then polls the running table until it shows there
  // (at most polls times, interval apart, fewer when a stop is pending) and waits settle;
  // false when it cannot start, or when a server this connection started before never
  // showed there (until it does, or the connection is stopped).
  bool StartServerAndAwait(CAutomationDriver& driver, int polls, std::chrono::milliseconds interval,
                           std::chrono::milliseconds settle);
  // Queues server calls for the starter thread (held: m_deferMutex); the thread is started
  // when none runs.
  void Defer(std::unique_lock<std::mutex>& held, std::function<void()> calls);
  bool DeferredQueueEmpty(const std::unique_lock<std::mutex>& held) const;
  bool on_starter_thread() const;
  // Cuts the starter's waits short, waits until it ran what is queued and ends it; nothing
  // on the starter thread itself.
  void FinishDeferredCalls();
  bool waits_cut() const { return m_abortWaits || m_stopping; }

  // Guards the deferred calls (and, in the derived classes, what decides whether to defer).
  std::mutex m_deferMutex;
  // Set while a stop finishes the deferred calls: nothing is started, no wait lasts.
  std::atomic<bool> m_stopping{false};

  const ConnectionTraits& m_traits;
  ConnectionEnvironment m_env;
  CConnectionLock m_lock;
  // The send driver: made by the worker at its first frame, used only under the lock.
  std::unique_ptr<CAutomationDriver> m_sendDriver;
  std::atomic<bool> m_stopRequest{false};
  // Set by a stop: the stalls of the connection's threads end early.
  std::atomic<bool> m_abortWaits{false};
  std::atomic<bool> m_startUnanswered{false};
  // Set when the server is lost (lose_server), cleared by server_back (under m_deferMutex).
  std::atomic<bool> m_serverLost{false};

private:
  void worker_entry();
  void Run();
  void starter_loop();
  // The worker waits until the starter has run its calls and the server is not lost; false
  // when a stop came first.
  bool await_deferred_calls();

  const int32_t m_index;
  std::atomic<bool> m_registered{false};
  mutable std::mutex m_classIdMutex;
  std::string m_classId;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_workerEnded{false};
  std::mutex m_workerMutex; // around starting and stopping the worker
  std::thread m_worker;     // only touched under m_workerMutex, never by the worker itself
  std::atomic<bool> m_hasWorker{false};
  CSendQueue m_queue;
  // A frame the worker took but could not send before a stop: the next worker sends it first.
  std::optional<Frame> m_unsent;
  // The starter thread and its queue (under m_deferMutex).
  std::deque<std::function<void()>> m_deferred;
  bool m_starterBusy = false;
  std::condition_variable m_deferredDone;
  std::thread m_starter;
};

} // namespace dispatcher::servers
