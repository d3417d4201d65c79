#pragma once
// CConnectionLock: the lock of a server connection. It is re-entrant on one thread (a send
// may start the connection, which takes the lock again), and a thread may wait for it only
// as long as no stop is pending (lock_unless): so a stop that holds the lock and waits for
// the worker to end never waits for a worker that is itself waiting for the lock.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace dispatcher::servers {

class CConnectionLock {
public:
  void lock() {
    std::unique_lock guard(m_mutex);
    m_free.wait(guard, [this] { return available(); });
    take();
  }

  // Takes the lock unless stop is or becomes set while waiting; false then, lock not taken.
  bool lock_unless(const std::atomic<bool>& stop) {
    std::unique_lock guard(m_mutex);
    m_free.wait(guard, [&] { return stop || available(); });
    if (stop)
      return false;
    take();
    return true;
  }

  void unlock() {
    {
      std::lock_guard guard(m_mutex);
      if (--m_depth == 0)
        m_owner = {};
    }
    m_free.notify_all();
  }

  // Makes the waiters of lock_unless look at their stop flag again.
  void wake_waiters() {
    { std::lock_guard guard(m_mutex); }
    m_free.notify_all();
  }

private:
  bool available() const { return m_depth == 0 || m_owner == std::this_thread::get_id(); }
  void take() {
    m_owner = std::this_thread::get_id();
    ++m_depth;
  }

  std::mutex m_mutex;
  std::condition_variable m_free;
  std::thread::id m_owner;
  int m_depth = 0;
};

} // namespace dispatcher::servers
