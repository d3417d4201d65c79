// The communication lock over the host's mutex: before and after log-in, nested, and when
// another thread holds the mutex.

#include "plugin/core/c_comm_lock.h"

#include "interfaces/c_dll_interface.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/tests/fake_exe_interface.h"

#include <gtest/gtest.h>

namespace plugin_test {
namespace {

// Fixture with one host of version 2 that lends one mutex. The log-out runs in the destructor
// body, while host and mutex are still alive, so the plug-in keeps no pointer to either into the
// next test.
class CommLock : public ::testing::Test {
protected:
  CommLock() { host.mutex = &mutex; }
  ~CommLock() override { LOG_OUT(); }

  void log_in(fake_exe_interface& h) {
    c_dll_interface_v00* out = nullptr;
    ASSERT_NE(LOG_IN(&h, &out), 0);
  }

  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  fake_comm_mutex mutex;
  fake_exe_interface host{2};
};

TEST_F(CommLock, BeforeLogInItHoldsNothingAndReleasesNothing) {
  { const c_comm_lock lock; }
  EXPECT_EQ(host.mutex_requests, 0);
  EXPECT_EQ(mutex.waits, 0);
  EXPECT_EQ(mutex.releases, 0);
}

TEST_F(CommLock, NestedLocksHoldTheHostsMutexOnTheSameThreadAndGiveBackEachHold) {
  log_in(host);
  {
    const c_comm_lock outer;
    EXPECT_EQ(mutex.holds, 1);
    {
      const c_comm_lock inner;
      EXPECT_EQ(mutex.holds, 2);
    }
    EXPECT_EQ(mutex.holds, 1);
  }
  // Both guards gave back their own hold, 2 down to 0. A lock that released just once would leave
  // the mutex held by this thread.
  EXPECT_EQ(mutex.holds, 0);
  EXPECT_EQ(mutex.releases, 2);
  EXPECT_EQ(host.mutex_requests, 1); // asked once, then kept
}

TEST_F(CommLock, WhenAnotherThreadHoldsTheMutexTheAccessGoesAheadAndReleasesNothing) {
  log_in(host);
  // The wait is tried once and fails, so the guard must remember that it got nothing: a release
  // here would give up a hold that is not its own.
  mutex.hold_elsewhere();
  { const c_comm_lock lock; }
  EXPECT_EQ(mutex.waits, 1);
  EXPECT_EQ(mutex.releases, 0);
  EXPECT_EQ(mutex.holds, 1); // still the other thread's
}

TEST_F(CommLock, AHostWithoutAMutexIsAskedAgainByTheNextLock) {
  // A null answer is not kept. The first lock asks and waits on nothing, the second asks again and
  // gets the mutex, hence two requests but one wait.
  host.mutex = nullptr;
  log_in(host);
  { const c_comm_lock lock; }
  host.mutex = &mutex;
  { const c_comm_lock lock; }
  EXPECT_EQ(host.mutex_requests, 2);
  EXPECT_EQ(mutex.waits, 1);
  EXPECT_EQ(mutex.holds, 0);
}

TEST_F(CommLock, LogInAndLogOutForgetTheMutexOfTheHostBefore) {
  log_in(host);
  { const c_comm_lock lock; }

  fake_comm_mutex other_mutex;
  fake_exe_interface other_host(2);
  other_host.mutex = &other_mutex;
  log_in(other_host);
  { const c_comm_lock lock; }
  EXPECT_EQ(other_mutex.waits, 1);
  EXPECT_EQ(mutex.waits, 1);

  // With no host logged in, the next lock finds no mutex, so both counts stay at 1.
  LOG_OUT();
  { const c_comm_lock lock; }
  EXPECT_EQ(other_mutex.waits, 1);
  EXPECT_EQ(mutex.waits, 1);
}

} // namespace
} // namespace plugin_test
