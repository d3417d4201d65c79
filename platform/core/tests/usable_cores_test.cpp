#include "platform/core/usable_cores.h"

#include <gtest/gtest.h>

#include <sched.h>

// A process pinned to fewer cores than the machine has (taskset) runs its work on those alone.
TEST(UsableCores, FollowTheAffinityNotTheMachinesCount) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(zov::usable_cores(), static_cast<size_t>(CPU_COUNT(&all)));

  int first = 0;
  while (!CPU_ISSET(first, &all))
    ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(zov::usable_cores(), 1u);
  ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
}
