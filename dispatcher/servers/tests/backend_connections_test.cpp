// The ten connection classes: the layouts and argument orders the servers see, the counted
// mapping lists, the server list's rows, the loopback and in-process serial base
// connections, and server failures during the mapping operations.

#include "dispatcher/servers/tests/server_rig.h"

#include "dispatcher/core/dispatcher_text_ids.h"

#include <gtest/gtest.h>

#include <thread>

namespace dispatcher::servers::testing {
namespace {

std::string pid_text() { return std::to_string(current_process_id()); }

// The dispatch identifier of the first logged call that starts with prefix; 0 when none.
int32_t dispid_of(const CFakeBackendServer& server, const std::string& prefix) {
  for (const auto& call : server.calls())
    if (call.text.rfind(prefix, 0) == 0)
      return call.dispid;
  return 0;
}

TEST(BackendLayouts, OneMappingReachesEachLayoutInItsOrderAndUnderItsDispatchIds) {
  struct Case {
    int32_t index;
    std::string addMapping;
    int32_t addDispid, setEventDispid, sendDispid;
  };
  const std::string pid = pid_text();
  const Case cases[] = {
      {1, "AddMapping(" + pid + ", 256, 257, type, dest)", 3, 5, 6},
      {3, "AddMapping(" + pid + ", dest, type, 256, 257)", 3, 5, 6},
      {6, "AddMapping(" + pid + ", dest, 256, 257)", 6, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ServerRig rig;
    auto server = rig.install(c.index, FrameMode::keep);
    auto connection = rig.connection(c.index);
    connection->AddMapping("dest", "type", 0x100, 0x101);
    ASSERT_TRUE(connection->PutFrame(frame_with(0x100)));
    ASSERT_TRUE(server->wait_for_sent(1));
    ASSERT_TRUE(server->wait_for_call("SetEventName")); // the receive thread goes on after the login
    EXPECT_EQ(dispid_of(*server, "NewClient"), 1);
    EXPECT_EQ(dispid_of(*server, "SetEventName"), c.setEventDispid);
    EXPECT_EQ(dispid_of(*server, c.addMapping), c.addDispid) << ::testing::PrintToString(server->log());
    EXPECT_EQ(dispid_of(*server, "SendFrame(" + pid + ", frame 0x100)"), c.sendDispid);
  }
}

TEST(CountedConnections, AddAddRemoveRemoveTellsTheServerTwiceThenOnceAndStops) {
  const std::string pid = pid_text();
  for (int32_t index : {1, 2, 3, 4, 5, 6, 9}) {
    SCOPED_TRACE(index);
    ServerRig rig;
    auto server = rig.install(index, FrameMode::keep);
    auto connection = rig.connection(index);
    auto& counted = dynamic_cast<CCountedServerConnection&>(*connection);
    const auto count_of = [&](const std::string& method) {
      size_t n = 0;
      for (const std::string& line : server->log())
        n += line.rfind(method + "(", 0) == 0;
      return n;
    };

    counted.AddMapping("dest", "type", 0x100, 0x101);
    counted.AddMapping("dest", "type", 0x100, 0x101);
    counted.WaitForDeferredCalls();
    EXPECT_EQ(count_of("AddMapping"), 2u);
    ASSERT_EQ(counted.mappings().size(), 1u);
    EXPECT_EQ(counted.mappings()[0].count, 2);

    counted.RemoveMapping(0x7, 0x8); // never added: nothing at all
    counted.RemoveMapping(0x100, 0x101);
    EXPECT_EQ(count_of("RemMapping"), 0u);
    EXPECT_TRUE(counted.PutFrame(frame_with(0x100)));

    counted.RemoveMapping(0x100, 0x101);
    EXPECT_FALSE(counted.PutFrame(frame_with(0x100))) << "no entry left: no frame taken";
    counted.WaitForDeferredCalls();
    EXPECT_EQ(count_of("RemMapping"), 1u);
    EXPECT_TRUE(server->wait_for_call("RemMapping(" + pid + ", 256, 257)"));
    EXPECT_TRUE(counted.mappings().empty());
    EXPECT_FALSE(counted.worker_running());
    EXPECT_FALSE(counted.logged_in());
    EXPECT_EQ(count_of("RemClient"), 1u);
    EXPECT_FALSE(counted.PutFrame(frame_with(0x100)));

    counted.AddMapping("dest", "type", 0x100, 0x101); // idle again: the next mapping starts it
    EXPECT_TRUE(counted.PutFrame(frame_with(0x100)));
  }
}

TEST(ServerListRows, ShowTheTextsInIndexOrderAndTheImageByRegistration) {
  ServerRig rig;
  std::vector<std::unique_ptr<CFrameQueueThread>> connections;
  for (int32_t index = 0; index < ConnectionCount; ++index)
    connections.push_back(rig.connection(index));
  const unsigned texts[] = {601, 600, 602, 603, 604, 605, 606, 607, 608, 609};
  for (int32_t index = 0; index < ConnectionCount; ++index)
    EXPECT_EQ(connections[size_t(index)]->ListRow(), (ServerListRow{texts[index], index == 0 ? 0 : 2 * index}))
        << index;

  // Installed while running: the next fill shows them registered, except the CAN and
  // loopback rows, which show the flag stored at the last check.
  for (int32_t index = 1; index < ConnectionCount; ++index)
    rig.install(index);
  for (int32_t index = 1; index < ConnectionCount; ++index) {
    const bool stored = index == 1 || index == 7;
    EXPECT_EQ(connections[size_t(index)]->ListRow().image, stored ? 2 * index : 2 * index - 1) << index;
  }
  connections[1]->CheckRegistration();
  EXPECT_EQ(connections[1]->ListRow().image, 1);
}

TEST(LoopbackAndNoServer, OnlyTheLoopbackAddMappingReachesAServerAndNeitherTakesFrames) {
  ServerRig rig;
  auto server = rig.install(7);
  auto loopback = rig.connection(7);
  auto none = rig.connection(0);
  EXPECT_TRUE(none->CheckRegistration());
  for (CFrameQueueThread* c : {loopback.get(), none.get()}) {
    c->AddMapping("dest", "type", 0x100, 0x101);
    c->RemoveMapping(0x100, 0x101);
    EXPECT_FALSE(c->PutFrame(frame_with(0x100)));
    c->Stop();
  }
  const auto calls = server->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].dispid, 6);
  EXPECT_EQ(calls[0].text, "AddMapping(" + pid_text() + ", dest, 256, 257)");
  EXPECT_EQ(rig.directory.created(connection_traits(7).progId), 0) << "attached to the running server";
}

TEST(SerialBase, EveryDriverGetsAnObjectOfItsOwnAndARemovalReconnects) {
  ServerRig rig;
  auto server = rig.install(8, FrameMode::echo);
  auto serial = rig.connection(8);
  const std::string progId = connection_traits(8).progId;
  serial->AddMapping("dest", "type", 0x100, 0x101);
  ASSERT_TRUE(server->wait_for_call("AddMapping(" + pid_text() + ", dest, 256, 257)"));
  EXPECT_EQ(rig.directory.created(progId), 2); // receive and main drivers
  ASSERT_TRUE(serial->PutFrame(frame_with(0x100, 4)));
  ASSERT_TRUE(rig.sink.wait_for(1));
  EXPECT_EQ(read_u32le(entry_frame(rig.sink.entries()[0])), 0x101u);
  EXPECT_EQ(rig.directory.created(progId), 3); // and the send driver
  serial->RemoveMapping(0x100, 0x101);
  EXPECT_TRUE(serial->worker_running()) << "the serial base connection runs until shutdown";
  serial->AddMapping("dest", "type", 0x100, 0x101);
  EXPECT_EQ(rig.directory.created(progId), 4); // the main driver connected anew
}

TEST(SerialBase, LogsOutAlsoWhenTheLoginWasRefusedAndNeedsTheClientName) {
  ServerRig rig;
  auto server = rig.install(8);
  server->set_knobs({.refuseLogin = true});
  auto serial = rig.connection(8);
  serial->AddMapping("dest", "type", 0x100, 0x101);
  EXPECT_TRUE(server->wait_for_call("RemClient(" + pid_text() + ")"));
  EXPECT_FALSE(server->wait_for_call("AddMapping", std::chrono::milliseconds(0))) << "the start failed";

  ServerRig nameless;
  auto other = nameless.install(8);
  auto unnamed = nameless.connection(8, "");
  unnamed->AddMapping("dest", "type", 0x100, 0x101);
  ASSERT_TRUE(nameless.messages.wait_for(1));
  EXPECT_EQ(nameless.messages.texts()[0], "missing client name");
  EXPECT_TRUE(other->calls().empty());
}

// A server that fails inside AddMapping or RemoveMapping: the call returns, the list keeps
// what was done before the server was called, the exception or the lost connection reaches
// the user, the lock is
// free for the other threads, and a removal that failed does not stop the connection.
TEST(CountedConnections, AServerFailureInAMappingOperationLeavesNoLockHeldAndTheListAsDone) {
  struct Case {
    const char* what;
    FaultKnobs knobs;
    size_t removalMessages;
  };
  const Case cases[] = {{"exception", {.raiseIn = "RemMapping"}, 2}, {"failed call", {.dropped = true}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t index : {1, 3}) {
      SCOPED_TRACE(index);
      ServerRig rig;
      auto server = rig.install(index, FrameMode::keep);
      auto connection = rig.connection(index);
      auto& counted = dynamic_cast<CCountedServerConnection&>(*connection);
      counted.AddMapping("dest", "type", 0x100, 0x101);
      ASSERT_TRUE(server->wait_for_call("AddMapping"));
      // The login's last call, on the receive thread: a fault set before it would lose the server.
      ASSERT_TRUE(server->wait_for_call("SetEventName"));
      server->set_knobs({.raiseIn = "AddMapping"});
      counted.AddMapping("dest", "type", 0x200, 0x201);
      EXPECT_EQ(counted.mappings().size(), 2u) << "counted although the server failed";
      counted.WaitForDeferredCalls();

      server->set_knobs(c.knobs);
      counted.RemoveMapping(0x100, 0x101);
      counted.RemoveMapping(0x200, 0x201);
      EXPECT_TRUE(counted.mappings().empty()) << "taken out although the server failed";
      counted.WaitForDeferredCalls();
      EXPECT_TRUE(counted.worker_running()) << "a failed removal does not stop";
      EXPECT_EQ(rig.messages.texts().size(), 1 + c.removalMessages);
      EXPECT_EQ(rig.messages.texts().at(0), "FakeServer - AddMapping failed");
      // The starter's next calls take the connection lock: none was left held.
      within_watchdog([&] {
        counted.AddMapping("dest", "type", 0x100, 0x101);
        counted.WaitForDeferredCalls();
        EXPECT_TRUE(counted.PutFrame(frame_with(0x100)));
      });
    }
  }
}

} // namespace
} // namespace dispatcher::servers::testing
