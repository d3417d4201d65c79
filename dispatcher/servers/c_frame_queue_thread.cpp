#include "dispatcher/servers/c_frame_queue_thread.h"

namespace dispatcher::servers {
namespace {

thread_local const CFrameQueueThread* t_workerOf = nullptr;
thread_local const CFrameQueueThread* t_starterOf = nullptr;

} // namespace

CFrameQueueThread::CFrameQueueThread(int32_t index, const ConnectionTraits& traits,
                                     const ConnectionEnvironment& environment)
    : m_traits(traits), m_env(environment), m_index(index) {}

CFrameQueueThread::~CFrameQueueThread() {
  // The derived classes stop first (their SendFrame and deferred calls must not run any
  // more); this is the last guard.
  FinishDeferredCalls();
  StopWorker();
}

bool CFrameQueueThread::CheckRegistration() {
  if (m_registered)
    return true;
  const std::optional<std::string> classId = m_env.directory.ResolveProgId(GetProgID());
  if (!classId)
    return false;
  std::lock_guard guard(m_classIdMutex);
  m_classId = *classId;
  m_registered = true;
  return true;
}

// Without the connection lock: the starter may hold it while its server is being started,
// and the list is filled on the main thread. The flag and class id have locks of their own.
ServerListRow CFrameQueueThread::ListRow() {
  const bool shown = m_traits.rowShowsStoredFlag ? registered() : CheckRegistration();
  return {m_traits.textId, shown ? m_traits.imageRegistered : m_traits.imageUnregistered};
}

std::string CFrameQueueThread::class_id() const {
  std::lock_guard guard(m_classIdMutex);
  return m_classId;
}

bool CFrameQueueThread::AttachRunningServer(CAutomationDriver& driver) {
  std::shared_ptr<IServerObject> running = m_env.directory.GetActiveObject(class_id());
  if (!running)
    return false;
  m_startUnanswered = false;
  driver.attach(std::move(running));
  return true;
}

bool CFrameQueueThread::StartServerAndAwait(CAutomationDriver& driver, int polls, std::chrono::milliseconds interval,
                                            std::chrono::milliseconds settle) {
  // A server started before that never announced itself is not waited for again: every
  // thread of the connection would otherwise stall once more, with its lock held. Nothing is
  // started while the connection stops.
  if (m_startUnanswered || m_stopping)
    return false;
  std::shared_ptr<IServerObject> created = m_env.directory.Create(GetProgID());
  if (!created)
    return false;
  driver.attach(std::move(created));
  const std::string classId = class_id();
  bool announced = false;
  for (int poll = 0; poll < polls && !announced && !waits_cut(); ++poll) {
    announced = m_env.directory.GetActiveObject(classId) != nullptr;
    if (!announced)
      m_env.clock.Sleep(interval);
  }
  if (waits_cut())
    return announced; // a wait cut short by a stop proves nothing
  m_startUnanswered = !announced;
  m_env.clock.Sleep(settle);
  return true;
}

bool CFrameQueueThread::server_runs() { return m_env.directory.GetActiveObject(class_id()) != nullptr; }

void CFrameQueueThread::server_back() {
  {
    std::lock_guard held(m_deferMutex);
    m_serverLost = false;
  }
  m_deferredDone.notify_all();
}

// The starter thread

void CFrameQueueThread::Defer(std::unique_lock<std::mutex>&, std::function<void()> calls) {
  m_deferred.push_back(std::move(calls));
  if (m_starterBusy)
    return;
  if (m_starter.joinable())
    m_starter.join(); // it has left its loop; it ends without the mutex
  m_starterBusy = true;
  m_starter = std::thread([this] { starter_loop(); });
}

bool CFrameQueueThread::deferred_calls_pending() {
  std::lock_guard held(m_deferMutex);
  return m_starterBusy;
}

bool CFrameQueueThread::DeferredQueueEmpty(const std::unique_lock<std::mutex>&) const { return m_deferred.empty(); }

bool CFrameQueueThread::on_starter_thread() const { return t_starterOf == this; }

void CFrameQueueThread::starter_loop() {
  t_starterOf = this;
  std::unique_lock held(m_deferMutex);
  while (!m_deferred.empty()) {
    std::function<void()> calls = std::move(m_deferred.front());
    m_deferred.pop_front();
    held.unlock();
    calls();
    held.lock();
  }
  m_starterBusy = false;
  m_deferredDone.notify_all();
}

// A frame leaves only after the mapping calls queued before it (a frame sent after a mapping
// reaches the server after that mapping); a stop ends the wait.
bool CFrameQueueThread::await_deferred_calls() {
  std::unique_lock held(m_deferMutex);
  m_deferredDone.wait(held, [this] { return (!m_starterBusy && !m_serverLost) || m_stopRequest; });
  return !m_stopRequest;
}

void CFrameQueueThread::WaitForDeferredCalls() {
  std::unique_lock held(m_deferMutex);
  m_deferredDone.wait(held, [this] { return !m_starterBusy; });
}

void CFrameQueueThread::FinishDeferredCalls() {
  if (on_starter_thread())
    return;
  m_stopping = true;
  std::thread ended;
  {
    std::unique_lock held(m_deferMutex);
    m_deferredDone.wait(held, [this] { return !m_starterBusy; });
    ended = std::move(m_starter);
  }
  if (ended.joinable())
    ended.join();
  m_stopping = false;
}

// Without the connection lock: a worker that holds it while its server starts must not
// stall the clients' sends.
bool CFrameQueueThread::PutFrame(const Frame& frame) { return accepts_frames() && m_queue.put(frame); }

bool CFrameQueueThread::on_worker_thread() const { return t_workerOf == this; }

// Under a lock of its own, not the connection lock: a mapping operation starts the worker
// while the starter may hold the connection lock for a server being started.
void CFrameQueueThread::StartWorker() {
  if (on_worker_thread())
    return;
  std::lock_guard guard(m_workerMutex);
  if (m_worker.joinable() && (m_stopRequest || m_workerEnded)) {
    m_worker.join();
    m_stopRequest = false;
  }
  if (m_worker.joinable())
    return;
  m_stopRequest = false;
  m_running = false;
  m_workerEnded = false;
  m_queue.clear_abort();
  m_abortWaits = false;
  m_worker = std::thread([this] { worker_entry(); });
  m_hasWorker = true;
  while (!m_running && !m_workerEnded)
    m_env.clock.Sleep(ThreadStartPoll);
}

void CFrameQueueThread::StopWorker() {
  if (on_worker_thread())
    return;
  std::lock_guard guard(m_workerMutex);
  if (!m_worker.joinable())
    return;
  m_stopRequest = true;
  m_abortWaits = true;
  m_hasWorker = false;
  m_queue.abort_take();
  m_lock.wake_waiters();
  {
    std::lock_guard held(m_deferMutex);
  }
  m_deferredDone.notify_all();
  m_worker.join();
  m_stopRequest = false;
  m_startUnanswered = false; // the next start waits for its server once more
}

void CFrameQueueThread::worker_entry() {
  t_workerOf = this;
  m_env.clock.Sleep(WorkerStartDelay);
  lower_thread_priority();
  Run();
  m_workerEnded = true;
}

void CFrameQueueThread::Run() {
  m_running = true;
  Frame frame;
  while (!m_stopRequest) {
    if (m_unsent)
      frame = *std::exchange(m_unsent, std::nullopt);
    else if (!m_queue.take_blocking(frame))
      continue; // a take-abort: look at the stop request again
    if (!await_deferred_calls() || !m_lock.lock_unless(m_stopRequest)) {
      m_unsent = frame;
      break;
    }
    std::unique_lock<CConnectionLock> held(m_lock, std::adopt_lock);
    if (m_stopRequest || SendFrame(frame) == SendOutcome::kept)
      m_unsent = frame;
  }
  m_running = false;
}

} // namespace dispatcher::servers
