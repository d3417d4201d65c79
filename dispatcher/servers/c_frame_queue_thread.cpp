#include "dispatcher/servers/c_frame_queue_thread.h"

namespace dispatcher::servers {
namespace {

thread_local const CFrameQueueThread* t_workerOf = nullptr;

} // namespace

CFrameQueueThread::CFrameQueueThread(int32_t index, const ConnectionTraits& traits,
                                     const ConnectionEnvironment& environment)
    : m_traits(traits), m_env(environment), m_index(index) {}

CFrameQueueThread::~CFrameQueueThread() {
  // The derived classes stop first (their SendFrame must not run any more); this is the
  // last guard.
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

ServerListRow CFrameQueueThread::ListRow() {
  std::unique_lock<CConnectionLock> guard(m_lock, std::defer_lock);
  if (m_traits.rowTakesLock)
    guard.lock();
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
  // thread of the connection would otherwise stall once more, with its lock held.
  if (m_startUnanswered)
    return false;
  std::shared_ptr<IServerObject> created = m_env.directory.Create(GetProgID());
  if (!created)
    return false;
  driver.attach(std::move(created));
  const std::string classId = class_id();
  bool announced = false;
  for (int poll = 0; poll < polls && !announced && !m_abortWaits; ++poll) {
    announced = m_env.directory.GetActiveObject(classId) != nullptr;
    if (!announced)
      m_env.clock.Sleep(interval);
  }
  m_startUnanswered = !announced && !m_abortWaits; // a wait cut short by a stop proves nothing
  if (!m_abortWaits)
    m_env.clock.Sleep(settle);
  return true;
}

// Without the connection lock: a worker that holds it while its server starts must not
// stall the clients' sends.
bool CFrameQueueThread::PutFrame(const Frame& frame) { return m_hasWorker && m_queue.put(frame); }

bool CFrameQueueThread::on_worker_thread() const { return t_workerOf == this; }

void CFrameQueueThread::StartWorker() {
  std::lock_guard guard(m_lock);
  if (on_worker_thread())
    return;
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
  std::lock_guard guard(m_lock);
  if (on_worker_thread() || !m_worker.joinable())
    return;
  m_stopRequest = true;
  m_abortWaits = true;
  m_hasWorker = false;
  m_queue.abort_take();
  m_lock.wake_waiters();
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
    if (!m_lock.lock_unless(m_stopRequest)) {
      m_unsent = frame;
      break;
    }
    std::unique_lock<CConnectionLock> held(m_lock, std::adopt_lock);
    if (m_stopRequest)
      m_unsent = frame;
    else
      SendFrame(frame);
  }
  m_running = false;
}

} // namespace dispatcher::servers
