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

#include <algorithm>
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
    bool wake = false;
    {
      std::lock_guard lock(m_mutex);
      if (!m_slots || m_count >= RingCapacity)
        return false;
      std::memcpy(m_slots.get() + m_write * SlotSize, slot, SlotSize);
      ++m_count;
      m_write = (m_write + 1) % RingSlots;
      m_signalled = true;
      // Only a taker that sleeps needs the wake-up; a busy one finds the slot anyway.
      wake = m_sleepers > 0;
    }
    if (wake)
      m_signal.notify_one();
    return true;
  }

  // Copies the oldest slot out; false when the ring is empty (which resets its signal).
  bool take(uint8_t* out) { return take_up_to(out, 1) == 1; }

  // Copies up to max of the oldest slots out, in order, to out (max * SlotSize bytes); how
  // many. An empty ring resets its signal.
  size_t take_up_to(uint8_t* out, size_t max) {
    std::lock_guard lock(m_mutex);
    return take_locked(out, max);
  }

  // Waits until a slot can be taken, then takes up to max as take_up_to does; 0 only after
  // abort_waits().
  size_t take_blocking(uint8_t* out, size_t max = 1) {
    std::unique_lock lock(m_mutex);
    for (;;) {
      if (const size_t taken = take_locked(out, max))
        return taken;
      ++m_sleepers;
      m_signal.wait(lock, [this] { return m_signalled || m_aborted; });
      --m_sleepers;
      if (m_aborted)
        return 0;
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
  size_t take_locked(uint8_t* out, size_t max) {
    if (m_count == 0) {
      m_signalled = false;
      return 0;
    }
    const size_t taken = std::min(max, m_count);
    for (size_t i = 0; i < taken; ++i) {
      std::memcpy(out + i * SlotSize, m_slots.get() + m_read * SlotSize, SlotSize);
      m_read = (m_read + 1) % RingSlots;
    }
    m_count -= taken;
    return taken;
  }

  mutable std::mutex m_mutex;
  std::condition_variable m_signal;
  bool m_signalled = false;
  bool m_aborted = false;
  int m_sleepers = 0;
  std::unique_ptr<uint8_t[]> m_slots;
  size_t m_read = 0;
  size_t m_write = 0;
  size_t m_count = 0;
};

} // namespace dispatcher
