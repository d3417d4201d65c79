// The frame ring against a double-ended queue, and under a producer and a consumer thread.

#include "dispatcher/core/c_frame_ring.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <deque>
#include <random>
#include <thread>
#include <vector>

namespace dispatcher {
namespace {

using Slot = std::array<uint8_t, 8>;

Slot slot_of(uint64_t n) {
  Slot slot;
  for (size_t i = 0; i < slot.size(); ++i)
    slot[i] = uint8_t(n >> (8 * i));
  return slot;
}

// Random puts and takes, biased in turn towards filling and emptying, so the ring runs full
// and empty many times while its indexes wrap well over 200 times.
TEST(FrameRing, BehavesAsABoundedQueueOverManyWraps) {
  CFrameRing<sizeof(Slot)> ring;
  std::deque<Slot> model;
  std::mt19937 random(20261215);
  uint64_t next = 0, puts = 0;
  for (int round = 0; round < 400; ++round) {
    const unsigned put_share = round % 2 ? 80 : 20; // percent
    for (int step = 0; step < 60; ++step) {
      if (random() % 100 < put_share) {
        const Slot slot = slot_of(next++);
        const bool stored = ring.put(slot.data());
        ASSERT_EQ(stored, model.size() < RingCapacity) << "put " << next;
        if (stored) {
          model.push_back(slot);
          ++puts;
        }
      } else if (random() % 2) {
        Slot out{};
        const bool taken = ring.take(out.data());
        ASSERT_EQ(taken, !model.empty());
        if (taken) {
          ASSERT_EQ(out, model.front());
          model.pop_front();
        }
      } else { // a batch, as the distributor takes them; it may wrap inside
        const size_t wanted = 1 + random() % RingSlots;
        std::vector<Slot> out(wanted);
        const size_t taken = ring.take_up_to(out[0].data(), wanted);
        ASSERT_EQ(taken, std::min(wanted, model.size()));
        for (size_t i = 0; i < taken; ++i) {
          ASSERT_EQ(out[i], model.front()) << "slot " << i << " of a batch of " << taken;
          model.pop_front();
        }
      }
      ASSERT_EQ(ring.count(), model.size());
    }
  }
  EXPECT_GT(puts / RingSlots, 200u);
}

TEST(FrameRing, TheTwentyFirstPutIsRefusedAndTheTwentyStayInOrder) {
  CFrameRing<sizeof(Slot)> ring;
  for (uint64_t n = 0; n < RingCapacity; ++n)
    ASSERT_TRUE(ring.put(slot_of(n).data()));
  EXPECT_FALSE(ring.put(slot_of(99).data()));
  for (uint64_t n = 0; n < RingCapacity; ++n) {
    Slot out{};
    ASSERT_TRUE(ring.take(out.data()));
    EXPECT_EQ(out, slot_of(n));
  }
  Slot out{};
  EXPECT_FALSE(ring.take(out.data()));
}

TEST(FrameRing, TakesItsStorageOnceAtTheFirstPut) {
  CFrameRing<sizeof(Slot)> ring;
  Slot out{};
  EXPECT_FALSE(ring.take(out.data()));
  EXPECT_EQ(ring.storage_bytes(), 0u);
  ASSERT_TRUE(ring.put(slot_of(1).data()));
  EXPECT_EQ(ring.storage_bytes(), RingSlots * sizeof(Slot));
  ASSERT_TRUE(ring.take(out.data()));
  EXPECT_EQ(out, slot_of(1));
  EXPECT_EQ(ring.storage_bytes(), RingSlots * sizeof(Slot)) << "kept for the next frames";
}

// One producer retries refused puts, one consumer takes blocking in batches as the
// distributor does: every value arrives once, in order.
// The producer either tries again after a refused put or waits for room.
TEST(FrameRing, AProducerAndABlockingConsumerPassEveryFrameInOrder) {
  for (const bool waits_for_room : {false, true}) {
  SCOPED_TRACE(waits_for_room);
  CFrameRing<sizeof(Slot)> ring;
  const std::atomic<bool> keep_waiting{true};
  constexpr uint64_t total = 20000;
  std::vector<uint64_t> received;
  received.reserve(total);
  std::thread consumer([&] {
    std::vector<Slot> out(RingCapacity);
    while (received.size() < total) {
      const size_t taken = ring.take_blocking(out[0].data(), out.size());
      if (taken == 0)
        break;
      for (size_t k = 0; k < taken; ++k) {
        uint64_t n = 0;
        for (size_t i = 0; i < out[k].size(); ++i)
          n |= uint64_t(out[k][i]) << (8 * i);
        received.push_back(n);
      }
    }
  });
  for (uint64_t n = 0; n < total; ++n)
    if (waits_for_room)
      ASSERT_TRUE(ring.put_when_room(slot_of(n).data(), keep_waiting));
    else
      while (!ring.put(slot_of(n).data())) {
      }
  consumer.join();
  ASSERT_EQ(received.size(), total);
  for (uint64_t n = 0; n < total; ++n)
    ASSERT_EQ(received[n], n);
  }
}

// A put that waits for room on a full ring gives up when told to, or at an abort, and
// changes nothing then.
TEST(FrameRing, AWaitingPutGivesUpWhenToldOrAborted) {
  CFrameRing<sizeof(Slot)> ring;
  for (uint64_t n = 0; n < RingCapacity; ++n)
    ASSERT_TRUE(ring.put(slot_of(n).data()));
  std::atomic<bool> keep_waiting{true};
  bool result = true;
  std::thread putter([&] { result = ring.put_when_room(slot_of(99).data(), keep_waiting); });
  keep_waiting = false;
  putter.join();
  EXPECT_FALSE(result);
  EXPECT_EQ(ring.count(), RingCapacity);

  keep_waiting = true;
  std::thread aborted([&] { result = ring.put_when_room(slot_of(99).data(), keep_waiting); });
  ring.abort_waits();
  aborted.join();
  EXPECT_FALSE(result);
  Slot first{};
  ASSERT_TRUE(ring.take(first.data()));
  EXPECT_EQ(first, slot_of(0));
}



TEST(FrameRing, AbortEndsAWaitingTake) {
  CFrameRing<sizeof(Slot)> ring;
  bool result = true;
  std::thread waiter([&] {
    Slot out{};
    result = ring.take_blocking(out.data());
  });
  ring.abort_waits();
  waiter.join();
  EXPECT_FALSE(result);
}

} // namespace
} // namespace dispatcher
