#pragma once
// CFrameRing: the fixed-size frame queue of every client, monitor and connection, and of the
// core's incoming queue. 21 slots allocated once, at the first put (a record that is never
// sent a frame holds no frame storage), at most 20 frames held (a put is refused when 20 are
// queued), indexes advancing modulo 21. A mutex stands for the binary semaphore
// that guards the slots; the ring's own signal is an auto-reset event that a put sets and a
// blocking take waits for. A put wakes a waiting taker at once, so no operation needs to yield
// the processor to let the other side run.
//
// put_when_room waits while the ring is full (the core's incoming queue: a frame taken from
// a server is held, not dropped, until the distributor has made room).

#include <algorithm>
#include <atomic>
#include <chrono>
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
  CFrameRing() = default;
  CFrameRing(const CFrameRing&) = delete;
  CFrameRing& operator=(const CFrameRing&) = delete;

  // Copies SlotSize bytes in; false, nothing changed, when 20 are queued.
  bool put(const uint8_t* slot) {
    std::unique_lock lock(m_mutex);
    return put_locked(slot, lock);
  }

  // As put, but while 20 are queued it waits for a take as long as keep_waiting holds (looked
  // at again at least every RoomRecheck, so a flag cleared without a take is seen too); false,
  // nothing changed, when it gave up or its waits were aborted.
  bool put_when_room(const uint8_t* slot, const std::atomic<bool>& keep_waiting) {
    std::unique_lock lock(m_mutex);
    while (!m_aborted && m_count >= RingCapacity && keep_waiting) {
      ++m_roomWaiters;
      m_room.wait_for(lock, RoomRecheck);
      --m_roomWaiters;
    }
    return !m_aborted && put_locked(slot, lock);
  }

  // Copies the oldest slot out; false when the ring is empty (which resets its signal).
  bool take(uint8_t* out) { return take_up_to(out, 1) == 1; }

  // Copies up to max of the oldest slots out, in order, to out (max * SlotSize bytes); how
  // many. An empty ring resets its signal.
  size_t take_up_to(uint8_t* out, size_t max) {
    std::unique_lock lock(m_mutex);
    const size_t taken = take_locked(out, max);
    tell_room(lock, taken);
    return taken;
  }

  // Waits until a slot can be taken, then takes up to max as take_up_to does; 0 only after
  // abort_waits().
  size_t take_blocking(uint8_t* out, size_t max = 1) {
    std::unique_lock lock(m_mutex);
    for (;;) {
      if (const size_t taken = take_locked(out, max)) {
        tell_room(lock, taken);
        return taken;
      }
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
    m_room.notify_all();
  }

  size_t count() const {
    std::lock_guard lock(m_mutex);
    return m_count;
  }

  // The bytes of frame storage the ring holds: none until its first put.
  size_t storage_bytes() const {
    std::lock_guard lock(m_mutex);
    return m_slots ? RingSlots * SlotSize : 0;
  }

  static constexpr std::chrono::milliseconds RoomRecheck{20};

private:
  bool put_locked(const uint8_t* slot, std::unique_lock<std::mutex>& lock) {
    if (m_count >= RingCapacity)
      return false;
    if (!m_slots)
      m_slots = std::make_unique<uint8_t[]>(RingSlots * SlotSize);
    std::memcpy(m_slots.get() + m_write * SlotSize, slot, SlotSize);
    ++m_count;
    m_write = (m_write + 1) % RingSlots;
    m_signalled = true;
    // Only a taker that sleeps needs the wake-up; a busy one finds the slot anyway.
    const bool wake = m_sleepers > 0;
    lock.unlock();
    if (wake)
      m_signal.notify_one();
    return true;
  }

  // Wakes the putters that wait for room, once slots were taken.
  void tell_room(std::unique_lock<std::mutex>& lock, size_t taken) {
    const bool wake = taken > 0 && m_roomWaiters > 0;
    lock.unlock();
    if (wake)
      m_room.notify_all();
  }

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
  std::condition_variable m_room;
  int m_roomWaiters = 0;
  bool m_signalled = false;
  bool m_aborted = false;
  int m_sleepers = 0;
  std::unique_ptr<uint8_t[]> m_slots;
  size_t m_read = 0;
  size_t m_write = 0;
  size_t m_count = 0;
};

} // namespace dispatcher
