#pragma once
// CFrameRing: the fixed-size frame queue of every client, monitor and connection, and of the
// core's incoming queue. 21 slots allocated once, at most 20 frames held (a put is refused
// when 20 are queued), indexes advancing modulo 21. A mutex stands for the binary semaphore
// that guards the slots; the ring's own signal is an auto-reset event that a put sets and a
// blocking take waits for. A put wakes a waiting taker at once, so no operation needs to yield
// the processor to let the other side run.
//
// release() frees the slots at once (a removed client's ring): afterwards every put and take
// fails.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

namespace dispatcher {

inline constexpr size_t RingSlots = 21;
inline constexpr size_t RingCapacity = 20;

template <size_t SlotSize>
class CFrameRing {
public:
  CFrameRing() : m_slots(std::make_unique<uint8_t[]>(RingSlots * SlotSize)) {}
  CFrameRing(const CFrameRing&) = delete;
  CFrameRing& operator=(const CFrameRing&) = delete;

  // Copies SlotSize bytes in; false, nothing changed, when 20 are queued or the ring is freed.
  bool put(const uint8_t* slot) {
    bool stored = false;
    {
      std::lock_guard lock(m_mutex);
      if (m_slots && m_count < RingCapacity) {
        std::memcpy(m_slots.get() + m_write * SlotSize, slot, SlotSize);
        ++m_count;
        m_write = (m_write + 1) % RingSlots;
        m_signalled = true;
        stored = true;
      }
    }
    if (stored)
      m_signal.notify_one();
    return stored;
  }

  // Copies the oldest slot out; false when the ring is empty (which resets its signal).
  bool take(uint8_t* out) {
    bool taken = false;
    {
      std::lock_guard lock(m_mutex);
      taken = take_locked(out);
    }
    return taken;
  }

  // Waits until a slot can be taken, or until abort_waits(); false only after an abort.
  bool take_blocking(uint8_t* out) {
    std::unique_lock lock(m_mutex);
    for (;;) {
      if (take_locked(out))
        return true;
      m_signal.wait(lock, [this] { return m_signalled || m_aborted; });
      if (m_aborted)
        return false;
    }
  }

  // Makes every present and future blocking take give up.
  void abort_waits() {
    {
      std::lock_guard lock(m_mutex);
      m_aborted = true;
    }
    m_signal.notify_all();
  }

  void release() {
    std::lock_guard lock(m_mutex);
    m_slots.reset();
    m_count = m_read = m_write = 0;
  }

  size_t count() const {
    std::lock_guard lock(m_mutex);
    return m_count;
  }

private:
  bool take_locked(uint8_t* out) {
    if (m_count == 0) {
      m_signalled = false;
      return false;
    }
    std::memcpy(out, m_slots.get() + m_read * SlotSize, SlotSize);
    --m_count;
    m_read = (m_read + 1) % RingSlots;
    return true;
  }

  mutable std::mutex m_mutex;
  std::condition_variable m_signal;
  bool m_signalled = false;
  bool m_aborted = false;
  std::unique_ptr<uint8_t[]> m_slots;
  size_t m_read = 0;
  size_t m_write = 0;
  size_t m_count = 0;
};

} // namespace dispatcher
