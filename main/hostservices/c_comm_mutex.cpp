/*
 * Gives one thread at a time a lock that it may take repeatedly, with a time limit on waiting.
 * wait() raises the count for its owner and release() lowers it, so a thread must release as often
 * as it succeeded in waiting. m_state guards owner, count and waiters, and is not held while the
 * caller owns the lock.
 */
#include "main/hostservices/c_comm_mutex.h"

#include <chrono>

bool c_comm_mutex::wait(uint32_t timeout_ms) {
  const std::thread::id me = std::this_thread::get_id();
  std::unique_lock lock(m_state);
  ++m_waiters;
  // The condition is tested before any waiting, so the owner gets in again at once and a timeout
  // of 0 just tries.
  const bool free_or_mine = m_freed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                             [&] { return m_count == 0 || m_owner == me; });
  --m_waiters;
  if (!free_or_mine)
    return false;
  m_owner = me;
  ++m_count;
  return true;
}

bool c_comm_mutex::release() {
  std::unique_lock lock(m_state);
  if (m_count == 0 || m_owner != std::this_thread::get_id())
    return false;
  if (--m_count == 0) {
    m_owner = std::thread::id();
    // Unlocking first lets the woken thread take m_state without running into this one.
    lock.unlock();
    m_freed.notify_one();
  }
  return true;
}

int c_comm_mutex::holds() const {
  std::lock_guard lock(m_state);
  return m_owner == std::this_thread::get_id() ? m_count : 0;
}

int c_comm_mutex::waiters() const {
  std::lock_guard lock(m_state);
  return m_waiters;
}
