// A test program with planted skips, run by the skips check's own test (skips_test.cpp): one
// test skips where another of the program ran before it, as a test that depends on its order
// does; one needs root. Not a CTest entry of its own: its run fails by design.

#include "platform/core/tests/skips.h"

#include <gtest/gtest.h>

namespace {

bool another_ran = false;

TEST(PlantedSkips, RunsFirst) {
  another_ran = true;
  SUCCEED();
}

TEST(PlantedSkips, SkipsWhereAnotherRanBefore) {
  if (another_ran)
    GTEST_SKIP() << "another test of this program ran before";
  EXPECT_FALSE(another_ran);
}

TEST(PlantedSkips, NeedsRoot) {
  ZOV_SKIP_UNLESS_ROOT("a second user is played by root's child");
  EXPECT_EQ(::geteuid(), 0u);
}

} // namespace
