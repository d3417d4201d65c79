/*
 * Checks the mutex rules from two sides: the test thread as holder, and short-lived threads as
 * competitors, because a hold belongs to a thread. The last test reaches the mutex through the
 * host object instead of making its own.
 */
#include "main/hostservices/c_comm_mutex.h"
#include "main/hostservices/c_exe_interface.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

// std::launch::async forces a new thread; a deferred call would run on the caller, whose nested
// wait succeeds. A successful wait is released on that same thread, so the mutex is left as it was
// found.
bool taken_by_other_thread(dt_comm_mutex& mutex, uint32_t timeout_ms) {
  return std::async(std::launch::async, [&] {
           const bool got = mutex.wait(timeout_ms);
           if (got)
             mutex.release();
           return got;
         }).get();
}

TEST(CommMutex, HolderTakesItAgainOthersWaitUntilItIsFree) {
  c_comm_mutex mutex;
  ASSERT_TRUE(mutex.wait(0));
  ASSERT_TRUE(mutex.wait(0)) << "nested on the same thread";
  EXPECT_EQ(mutex.holds(), 2);
  EXPECT_FALSE(taken_by_other_thread(mutex, 0));
  EXPECT_FALSE(taken_by_other_thread(mutex, 20));
  EXPECT_TRUE(mutex.release());
  EXPECT_FALSE(taken_by_other_thread(mutex, 0)) << "still held once";
  EXPECT_TRUE(mutex.release());
  EXPECT_EQ(mutex.holds(), 0);
  EXPECT_TRUE(taken_by_other_thread(mutex, 0));
}

TEST(CommMutex, ReleaseWithoutHoldChangesNothing) {
  c_comm_mutex mutex;
  EXPECT_FALSE(mutex.release());
  ASSERT_TRUE(mutex.wait(0));
  const bool released_elsewhere = std::async(std::launch::async, [&] { return mutex.release(); }).get();
  EXPECT_FALSE(released_elsewhere);
  EXPECT_EQ(mutex.holds(), 1);
  EXPECT_TRUE(mutex.release());
}

TEST(CommMutex, WaiterGetsItWhenTheHolderLetsGo) {
  c_comm_mutex mutex;
  ASSERT_TRUE(mutex.wait(0));
  constexpr uint32_t guard_ms = 60000; // only ends a wait that is never woken
  // Two threads are involved: this one runs the helper, and the helper starts the one that really
  // waits.
  auto waiter = std::async(std::launch::async, [&] { return taken_by_other_thread(mutex, guard_ms); });
  // Releasing before the other thread is counted as a waiter would let it find the mutex free, and
  // the wake-up would go untested.
  while (mutex.waiters() == 0)
    std::this_thread::yield(); // until the other thread waits
  EXPECT_TRUE(mutex.release());
  EXPECT_TRUE(waiter.get());
  EXPECT_EQ(mutex.waiters(), 0);
}

TEST(CommMutex, HostLendsOneMutexForItsLife) {
  c_exe_interface host;
  dt_comm_mutex* mutex = host.get_comm_mutex();
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(host.get_comm_mutex(), mutex);
  EXPECT_TRUE(mutex->wait(0));
  EXPECT_TRUE(mutex->release());
}

} // namespace
