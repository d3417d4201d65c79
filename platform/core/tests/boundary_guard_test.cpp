// The guard at a module boundary: results pass, exceptions become a reported error text and
// the fallback.

#include "platform/core/boundary_guard.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/tests/string_table_port.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zov {
namespace {

// The port is declared before the scope that installs it: members go in reverse order, so the port
// outlives its installation.
class BoundaryGuard : public ::testing::Test {
protected:
  ScriptedUiPort port;
  ScopedUiPort installed{port};
};

TEST_F(BoundaryGuard, AResultPassesAndNothingIsReported) {
  EXPECT_EQ(guard_boundary("LOG_IN", [] { return 7; }, 0), 7);
  int runs = 0;
  // A callable that returns nothing has no fallback; the guard answers true when it ran to its
  // end.
  EXPECT_TRUE(guard_boundary("LOG_OUT", [&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  // Checks all recorded calls and not just message boxes.
  EXPECT_TRUE(port.calls().empty());
}

TEST_F(BoundaryGuard, AnExceptionIsReportedWithTheInternalErrorTextAndAnswersTheFallback) {
  test_support::StringTableSet table{{InternalErrorText, "Internal error!"}};
  const test_support::StringTablePort texts(&table);
  int object = 0;
  // The return type is spelled out because a body that only throws would be deduced as void and
  // yield a bool.
  EXPECT_EQ(guard_boundary("GetRpcKUVClient", [&]() -> int* { throw std::logic_error("no profile"); }, nullptr),
            nullptr);
  // The fallback here is not null, so a guard that answered null for every failure would be
  // caught.
  EXPECT_EQ(guard_boundary("LOG_IN", [&]() -> int* { throw 5; }, &object), &object);
  EXPECT_FALSE(guard_boundary("LOG_OUT", [] { throw std::bad_alloc(); }));

  const auto boxes = port.boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Internal error!\nGetRpcKUVClient\nno profile");
  EXPECT_EQ(boxes[0].flags, mb::Ok | mb::IconError);
  EXPECT_EQ(boxes[1].text, "Internal error!\nLOG_IN"); // an exception that is no std::exception
  EXPECT_EQ(boxes[2].text, "Internal error!\nLOG_OUT\nstd::bad_alloc");
}

// No text port is installed, so the heading goes together with its line break and the text begins
// with the name.
TEST_F(BoundaryGuard, WithoutStringTablesTheReportStillNamesWhatFailed) {
  EXPECT_EQ(guard_boundary("open_item", []() -> int { throw std::runtime_error("view failed"); }, -1), -1);
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.boxes()[0].text, "open_item\nview failed");
}

} // namespace
} // namespace zov
