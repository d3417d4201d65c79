// The host's wait cursor around a lengthy operation.

#include "plugin/core/c_exe_wait_cursor.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/tests/fake_exe_interface.h"

#include <gtest/gtest.h>

namespace plugin_test {
namespace {

// The hosts are locals of the test bodies, so the fixture forgets them at the end and the holder
// keeps no pointer to a destroyed host.
class ExeWaitCursor : public ::testing::Test {
protected:
  ~ExeWaitCursor() override { c_exe_interface_holder::forget(); }

  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
};

TEST_F(ExeWaitCursor, NestedCursorsReachTheHostInPairs) {
  fake_exe_interface host(1);
  c_exe_interface_holder::attach(&host);
  {
    const c_exe_wait_cursor outer;
    const c_exe_wait_cursor inner;
  }
  // Each guard sends its own 1 and its own 0. The plug-in does not merge nested guards into one
  // pair, so the host sees the full nesting.
  EXPECT_EQ(host.wait_cursor_calls, (std::vector<int>{1, 1, 0, 0}));
}

TEST_F(ExeWaitCursor, WithoutAHostNothingHappens) {
  fake_exe_interface host(0); // refused at log-in
  c_exe_interface_holder::attach(&host);
  { const c_exe_wait_cursor cursor; }
  EXPECT_TRUE(host.wait_cursor_calls.empty());
}

// The guard has to remember the host it began on. If it asked the holder again at its end, it
// would find none, and the host would never get the closing 0.
TEST_F(ExeWaitCursor, TheCursorEndsOnTheHostItBeganOnAfterTheHostIsForgotten) {
  fake_exe_interface host(2);
  c_exe_interface_holder::attach(&host);
  {
    const c_exe_wait_cursor cursor;
    c_exe_interface_holder::forget();
  }
  EXPECT_EQ(host.wait_cursor_calls, (std::vector<int>{1, 0}));
}

} // namespace
} // namespace plugin_test
