#pragma once

// A test that skips itself checks nothing, so a test program's run fails on every skipped test
// but those that need another user: a test that plays a second user (chown, lchown, a child
// that changes its user) can only run as root and says so with ZOV_SKIP_UNLESS_ROOT, which CI
// runs as. Every test program's main returns zov::test::run_all_tests() in place of
// RUN_ALL_TESTS(): the same result, and a failure naming each other test that skipped.

#include <gtest/gtest.h>

namespace zov::test {

// True (and the running test noted as one that may skip) where the process is not root.
bool skip_needs_root();

// RUN_ALL_TESTS(), then 1 where a test skipped other than through ZOV_SKIP_UNLESS_ROOT; the
// skipped tests are named on stderr.
int run_all_tests();

} // namespace zov::test

// Skips the running test unless the process is root, naming why the test needs root.
#define ZOV_SKIP_UNLESS_ROOT(why)                                                                \
  if (!::zov::test::skip_needs_root()) {                                                         \
  } else                                                                                         \
    GTEST_SKIP() << "needs root: " << why
