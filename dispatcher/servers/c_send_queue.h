#pragma once
// CSendQueue: a connection's send queue, a frame ring (21 slots, at most 20 frames) with its
// own auto-reset signal that a put sets, and a take-abort that makes one waiting take give
// up (the next worker waits again).

#include "dispatcher/core/c_frame_ring.h"
#include "dispatcher/core/frame.h"

#include <condition_variable>
#include <mutex>

namespace dispatcher::servers {

class CSendQueue {
public:
  bool put(const Frame& frame) {
    if (!m_ring.put(frame.data()))
      return false;
    {
      std::lock_guard guard(m_mutex);
      m_signalled = true;
    }
    m_signal.notify_one();
    return true;
  }

  // Waits until a frame can be taken; false when a take-abort came first (and is consumed).
  bool take_blocking(Frame& frame) {
    for (;;) {
      if (m_ring.take(frame.data()))
        return true;
      std::unique_lock guard(m_mutex);
      m_signal.wait(guard, [this] { return m_signalled || m_abort; });
      m_signalled = false;
      if (m_abort) {
        m_abort = false;
        return false;
      }
    }
  }

  void abort_take() {
    {
      std::lock_guard guard(m_mutex);
      m_abort = true;
    }
    m_signal.notify_all();
  }

  void clear_abort() {
    std::lock_guard guard(m_mutex);
    m_abort = false;
  }

  size_t count() const { return m_ring.count(); }

private:
  CFrameRing<FrameSize> m_ring;
  std::mutex m_mutex;
  std::condition_variable m_signal;
  bool m_signalled = false;
  bool m_abort = false;
};

} // namespace dispatcher::servers
