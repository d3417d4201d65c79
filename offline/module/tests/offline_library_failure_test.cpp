// An offline device library that cannot answer says why instead of handing out a bare null.

#include "interfaces/dt_rpc_kuv_exports.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/loader/library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

TEST(OfflineLibraryFailure, AProfileThatIsNotCompiledInIsReportedAndMakesNoClient) {
  zov::ScriptedUiPort port;
  // Installed before the call, so that the error box lands in port, where its text can be checked.
  const zov::ScopedUiPort scope(port);
  zov::Library library;
  ASSERT_TRUE(library.load("RPC_KUV_OFFLINE_NONE", ZOV_OFFLINE_FIXTURES)) << library.error();
  const auto get = library.get_proc_as<GetRpcKUVClient_fn>(GetRpcKUVClient_export);
  ASSERT_NE(get, nullptr);

  // The library throws while it sets itself up, and the guard around the export turns that into a
  // box and a null client, so no exception crosses the library boundary.
  EXPECT_EQ(get("Halvane", "KUV", 0, 0), nullptr);
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_THAT(port.boxes()[0].text, HasSubstr("GetRpcKUVClient"));
  EXPECT_THAT(port.boxes()[0].text, HasSubstr("not compiled in"));
  EXPECT_EQ(port.boxes()[0].flags & zov::mb::IconMask, zov::mb::IconError);
}

} // namespace
