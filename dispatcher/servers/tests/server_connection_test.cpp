// The frame queue, the worker and the receive thread of a server connection, driven through
// the CAN connection (layout 1) against the fake CAN server: login, round trips, what a
// received answer must be to count as a frame, stops during sends, restarts, and servers
// that fail.

#include "dispatcher/servers/tests/server_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <thread>

namespace dispatcher::servers::testing {
namespace {

constexpr int32_t Can = 1;

class ServerConnectionTest : public ::testing::Test {
protected:
  // The CAN connection with one mapping (tx 0x100, rx 0x101), logged in at the fake server.
  void start_can(FrameMode mode = FrameMode::echo) {
    server = rig.install(Can, mode);
    can = rig.connection(Can);
    can->AddMapping("dest", "type", 0x100, 0x101);
    ASSERT_TRUE(server->wait_for_call(call_text("SetEventName")));
  }
  uint32_t received_routing(size_t at) const { return entry_frame_routing(rig.sink.entries().at(at)); }
  static uint32_t entry_frame_routing(const IncomingEntry& entry) { return read_u32le(entry_frame(entry)); }

  ServerRig rig;
  std::shared_ptr<CFakeBackendServer> server;
  std::unique_ptr<CFrameQueueThread> can;
};

TEST_F(ServerConnectionTest, ANeverStartedConnectionRefusesFramesAndQueuesNothing) {
  server = rig.install(Can);
  can = rig.connection(Can);
  EXPECT_FALSE(can->PutFrame(frame_with(0x100)));
  EXPECT_EQ(can->queued(), 0u);
  can->Stop(); // on a connection that is not started: nothing happens
  EXPECT_TRUE(server->calls().empty());
}

TEST_F(ServerConnectionTest, TheFirstMappingLogsInWithTheClientNameAndTheEventName) {
  start_can();
  const auto* server_connection = dynamic_cast<CServerConnection*>(can.get());
  ASSERT_NE(server_connection, nullptr);
  ASSERT_FALSE(server->log().empty());
  EXPECT_EQ(server->log()[0], call_text("NewClient", ", ZOV_COMMUNICATION_DISPATCHER)"));
  // The receive thread names its event after the login, while the main thread goes on with
  // the server's AddMapping: the two may come in either order.
  EXPECT_TRUE(server->wait_for_call(call_text("SetEventName", ", " + server_connection->event_name() + ")")));
  EXPECT_TRUE(server->wait_for_call(call_text("AddMapping", ", 256, 257, type, dest)")));
  EXPECT_TRUE(server_connection->logged_in());
}

TEST_F(ServerConnectionTest, EventNamesAreRegistryFormGuidsThatDifferBetweenConnections) {
  rig.install(Can);
  const std::regex guid(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})");
  std::set<std::string> names;
  for (int32_t index : {1, 2, 3, 1}) {
    auto made = rig.connection(index);
    const std::string name = dynamic_cast<CServerConnection&>(*made).event_name();
    EXPECT_EQ(name.size(), 38u);
    EXPECT_TRUE(std::regex_match(name, guid)) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 4u);
}

TEST_F(ServerConnectionTest, FramesMakeARoundTripThroughTheEchoingServerInOrder) {
  start_can();
  for (uint8_t marker = 1; marker <= 5; ++marker)
    ASSERT_TRUE(can->PutFrame(frame_with(0x100, marker)));
  ASSERT_TRUE(rig.sink.wait_for(5));
  const auto entries = rig.sink.entries();
  for (uint8_t marker = 1; marker <= 5; ++marker) {
    const IncomingEntry& entry = entries.at(marker - 1u);
    EXPECT_EQ(entry_server(entry), uint32_t(Can));
    Frame expected = frame_with(0x101, marker);
    EXPECT_EQ(0, std::memcmp(entry_frame(entry), expected.data(), FrameSize)) << int(marker);
  }
}

// What the server answers to ReceiveFrame: only a variant of type 0x2000 with at least
// 1032 bytes is a frame; after a refused answer the next good one still arrives.
TEST_F(ServerConnectionTest, AnswersThatAreNoFrameAreIgnored) {
  start_can(FrameMode::keep);
  const int32_t pid = current_process_id();
  struct Case {
    const char* what;
    FaultKnobs knobs;
  };
  const Case cases[] = {{"type 0x2011", {.wrongArrayType = true}}, {"1000 bytes", {.shortArrays = true}}};
  size_t expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->set_knobs(c.knobs);
    ASSERT_TRUE(server->inject(pid, frame_with(0x7, 1)));
    server->set_knobs({});
    ASSERT_TRUE(server->inject(pid, frame_with(0x101, 2)));
    ASSERT_TRUE(rig.sink.wait_for(++expected));
    EXPECT_EQ(received_routing(expected - 1), 0x101u);
  }
  EXPECT_EQ(rig.sink.entries().size(), expected);
}

// A PutFrame waits while the worker sends, so the frames are put on a thread of their own;
// every frame accepted is sent once, those the stop left in the queue after the restart.
TEST_F(ServerConnectionTest, StopDuringASlowSendEndsAndARestartSendsEveryFrameOnce) {
  server = rig.install(Can, FrameMode::keep);
  server->set_knobs({.slowSends = true});
  can = rig.connection(Can);
  std::vector<Frame> accepted;
  within_watchdog([&] {
    can->AddMapping("dest", "type", 0x100, 0x101);
    ASSERT_TRUE(can->PutFrame(frame_with(0x100, 1)));
    accepted.push_back(frame_with(0x100, 1));
    std::thread putter([&] {
      for (uint8_t marker = 2; marker <= 4; ++marker)
        if (can->PutFrame(frame_with(0x100, marker)))
          accepted.push_back(frame_with(0x100, marker));
    });
    const bool sending = server->wait_for_call(call_text("SendFrame"));
    std::thread stopper([&] { can->Stop(); });
    server->release_sends();
    stopper.join();
    putter.join();
    ASSERT_TRUE(sending);
    EXPECT_FALSE(can->worker_running());
    EXPECT_FALSE(can->PutFrame(frame_with(0x100, 9))); // stopped: no worker
    can->AddMapping("dest", "type", 0x100, 0x101);      // starts again
    EXPECT_TRUE(server->wait_for_sent(accepted.size()));
    can->Stop();
  });
  EXPECT_EQ(server->sent(), accepted);
}

// The last RemoveMapping stops the connection under its lock while the worker may be
// waiting for that lock with a frame in hand: the stop never waits for it, and the frame is
// sent, once, after the next start.
TEST_F(ServerConnectionTest, RemovingTheLastMappingWhileFramesAreSentNeverHangsNorLosesAFrame) {
  server = rig.install(Can, FrameMode::keep);
  can = rig.connection(Can);
  constexpr uint8_t Rounds = 15; // fewer than a full queue, as the worker may not send before a stop
  within_watchdog([&] {
    for (uint8_t round = 1; round <= Rounds; ++round) {
      can->AddMapping("dest", "type", 0x100, 0x101);
      ASSERT_TRUE(can->PutFrame(frame_with(0x100, round)));
      can->RemoveMapping(0x100, 0x101);
    }
    can->AddMapping("dest", "type", 0x100, 0x101);
    ASSERT_TRUE(server->wait_for_sent(Rounds));
  });
  const std::vector<Frame> sent = server->sent();
  ASSERT_EQ(sent.size(), size_t(Rounds));
  for (uint8_t round = 1; round <= Rounds; ++round)
    EXPECT_EQ(sent[round - 1u], frame_with(0x100, round));
}

TEST_F(ServerConnectionTest, AServerExceptionInTheReceiveThreadIsPostedAndEndsItWithoutLoggingOut) {
  start_can();
  server->set_knobs({.raiseIn = "ReceiveFrame"});
  ASSERT_TRUE(server->inject(current_process_id(), frame_with(0x101)));
  ASSERT_TRUE(rig.messages.wait_for(1));
  EXPECT_EQ(rig.messages.texts().at(0), "FakeServer - ReceiveFrame failed");
  can->Stop();
  EXPECT_FALSE(dynamic_cast<CServerConnection&>(*can).logged_in());
  EXPECT_FALSE(server->wait_for_call(call_text("RemClient"), std::chrono::milliseconds(0)));
}

// The login ends: the connection has lost its server and takes no frame; the next mapping
// logs in again and tells the server every mapping, the earlier one too.
TEST_F(ServerConnectionTest, ADroppedServerEndsTheReceiveLoopWithAMessageAndTheNextMappingLogsInAgain) {
  start_can();
  server->set_knobs({.dropped = true});
  // The signal makes the loop ask; the failed call ends it after a try of RemClient.
  ASSERT_TRUE(server->inject(current_process_id(), frame_with(0x101)));
  ASSERT_TRUE(server->wait_for_call(call_text("RemClient")));
  within_watchdog([&] {
    while (dynamic_cast<CServerConnection&>(*can).logged_in())
      std::this_thread::yield();
  });
  ASSERT_TRUE(rig.messages.wait_for(1));
  EXPECT_EQ(rig.messages.texts().at(0).rfind(RecordedMessages::problem_text(ServerProblem::ConnectionLost, can->GetProgID()) + " (", 0), 0u);
  EXPECT_TRUE(can->server_lost());
  EXPECT_FALSE(can->PutFrame(frame_with(0x100))) << "a frame for a server that lost the login";
  server->set_knobs({});
  can->AddMapping("dest2", "type", 0x200, 0x201); // Start logs in again
  can->WaitForDeferredCalls();
  EXPECT_TRUE(dynamic_cast<CServerConnection&>(*can).logged_in());
  EXPECT_FALSE(can->server_lost());
  const std::vector<std::string> log = server->log();
  const auto login = std::find(log.rbegin(), log.rend(), call_text("NewClient", ", ZOV_COMMUNICATION_DISPATCHER)"));
  ASSERT_NE(login, log.rend()) << "logged in again";
  const std::vector<std::string> after(login.base(), log.end());
  EXPECT_NE(std::find(after.begin(), after.end(), call_text("AddMapping", ", 256, 257, type, dest)")), after.end());
  EXPECT_NE(std::find(after.begin(), after.end(), call_text("AddMapping", ", 512, 513, type, dest2)")), after.end());
  EXPECT_TRUE(can->PutFrame(frame_with(0x100)));
}

// A failure that is no server error (here thrown inside the server's NewClient) ends the
// receive thread with a message, never silently.
TEST_F(ServerConnectionTest, AnUnexpectedFailureOnTheReceiveThreadReachesTheUser) {
  server = rig.install(Can);
  server->set_call_observer([](const LoggedCall& call) {
    if (call.text.rfind("NewClient", 0) == 0)
      throw std::runtime_error("out of order");
  });
  can = rig.connection(Can);
  can->AddMapping("dest", "type", 0x100, 0x101);
  ASSERT_TRUE(rig.messages.wait_for(1));
  EXPECT_EQ(rig.messages.texts(), std::vector<std::string>{RecordedMessages::problem_text(
                                      ServerProblem::ReceiveEnded, can->GetProgID(), "out of order")});
  EXPECT_FALSE(dynamic_cast<CServerConnection&>(*can).logged_in());
}

TEST_F(ServerConnectionTest, ARefusedLoginFailsTheStartButKeepsTheWorker) {
  server = rig.install(Can);
  server->set_knobs({.refuseLogin = true});
  can = rig.connection(Can);
  can->AddMapping("dest", "type", 0x100, 0x101);
  can->WaitForDeferredCalls();
  EXPECT_FALSE(dynamic_cast<CServerConnection&>(*can).logged_in());
  const std::vector<std::string> log = server->log();
  ASSERT_EQ(log.size(), 1u) << "no AddMapping after a failed start, no RemClient";
  EXPECT_EQ(log[0], call_text("NewClient", ", ZOV_COMMUNICATION_DISPATCHER)"));
  EXPECT_TRUE(can->worker_running());
  EXPECT_GE(rig.clock.slept_ms(), StartSettle.count());
  ASSERT_TRUE(rig.messages.wait_for(1));
  EXPECT_EQ(rig.messages.texts(), std::vector<std::string>{RecordedMessages::problem_text(ServerProblem::LoginRefused, can->GetProgID())});
}

// Connect's documented stalls, counted on the stall clock: a running server is attached at
// once; a started one is waited for until it shows in the running table, at most
// ConnectPolls polls, then ConnectSettle.
TEST_F(ServerConnectionTest, ConnectWaitsForAStartedServerToAnnounceItself) {
  struct Case {
    const char* what;
    Installation how;
    int64_t least_ms;
    int created;
  };
  const Case cases[] = {
      {"running", {false, true, 0}, StartSettle.count(), 0},
      {"late", {false, false, 5}, 5 * ConnectPoll.count() + ConnectSettle.count(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerRig local;
    auto fake = local.install(Can, FrameMode::echo, c.how);
    auto connection = local.connection(Can);
    connection->AddMapping("dest", "type", 0x100, 0x101);
    EXPECT_TRUE(fake->wait_for_call(call_text("AddMapping")));
    EXPECT_GE(local.clock.slept_ms(), c.least_ms);
    EXPECT_EQ(local.directory.created(connection_traits(Can).progId), c.created);
  }
}

// A server that is started but never takes its name (on the bus every call to it fails) is
// waited for once per start, for the bound, on the connection's starter thread: the mapping
// operation returns at once with frames taken; the first send finds no server (its frame is
// kept, no further frame is taken), and the removal and the stop that follow neither start it
// again nor stall, so no thread holds the connection's lock for it. Nothing is reported: the
// server never came, no login was lost.
TEST_F(ServerConnectionTest, AServerThatNeverAnnouncesItselfIsWaitedForOnceUntilTheConnectionStops) {
  server = rig.install(Can, FrameMode::echo, {false, false, standins::backend::NeverAnnounced});
  server->set_knobs({.dropped = true});
  can = rig.connection(Can);
  rig.clock.hold(ConnectSettle);
  can->AddMapping("dest", "type", 0x100, 0x101);
  EXPECT_TRUE(can->PutFrame(frame_with(0x100, 1))) << "frames are taken at once";
  rig.clock.wait_until_parked(1); // the start is being waited for, the caller has gone on
  rig.clock.let_go();
  can->WaitForDeferredCalls();
  const std::string progId = connection_traits(Can).progId;
  const int64_t bound = ConnectPolls * ConnectPoll.count() + ConnectSettle.count();
  const int64_t first = rig.clock.slept_ms();
  EXPECT_GE(first, bound);
  // The polls of one wait, and one look at the table by each driver that connected.
  EXPECT_LE(rig.directory.queries(progId), ConnectPolls + 3) << "waited more than once";
  EXPECT_EQ(rig.directory.created(progId), 1);

  within_watchdog([&] {
    while (!can->server_lost())
      std::this_thread::yield();
  });
  for (uint8_t marker = 2; marker <= 4; ++marker)
    EXPECT_FALSE(can->PutFrame(frame_with(0x100, marker)));
  can->RemoveMapping(0x100, 0x101);
  can->Stop();
  EXPECT_EQ(rig.clock.slept_ms(), first) << "a later call stalled again";
  EXPECT_EQ(rig.directory.created(progId), 1) << "started again";
  EXPECT_TRUE(rig.messages.texts().empty()) << "a server that never came was not lost";

  can->AddMapping("dest", "type", 0x100, 0x101); // started after the stop: waits once more
  can->WaitForDeferredCalls();
  EXPECT_GE(rig.clock.slept_ms(), first + bound);
  EXPECT_EQ(rig.directory.created(progId), 2);
}

// A stop while a server's start is being waited for: the starter gives up its wait at once
// (the receive thread is still parked in its own), starts nothing more and ends; then the
// threads end.
TEST_F(ServerConnectionTest, AStopCutsTheStartersWaitShort) {
  server = rig.install(Can, FrameMode::echo, {false, false, standins::backend::NeverAnnounced});
  server->set_knobs({.dropped = true});
  can = rig.connection(Can);
  rig.clock.hold(ConnectSettle);
  within_watchdog([&] {
    can->AddMapping("dest", "type", 0x100, 0x101);
    rig.clock.wait_until_parked(1);
    std::thread stopper([&] { can->Stop(); });
    can->WaitForDeferredCalls();
    EXPECT_EQ(rig.clock.parked(), 1u) << "the starter ended while the start was still waited for";
    rig.clock.let_go();
    stopper.join();
  });
  EXPECT_FALSE(can->worker_running());
  EXPECT_EQ(rig.directory.created(connection_traits(Can).progId), 1) << "started again by the stop";
  for (const std::string& call : server->log())
    EXPECT_NE(call.rfind("AddMapping", 0), 0u) << "the starter called the server: " << call;
}

// The loopback connection has no worker: a server of its being started is waited for on the
// starter too, and the mapping reaches it once it shows.
TEST_F(ServerConnectionTest, TheLoopbackServerIsStartedOffTheCallingThread) {
  constexpr int32_t Loopback = 7;
  server = rig.install(Loopback, FrameMode::echo, {false, false, 3});
  auto loopback = rig.connection(Loopback);
  rig.clock.hold(ConnectSettle);
  within_watchdog([&] {
    loopback->AddMapping("dest", "type", 0x100, 0x101);
    rig.clock.wait_until_parked(1);
    EXPECT_TRUE(server->log().empty()) << "the caller went on while the start was waited for";
    rig.clock.let_go();
    loopback->WaitForDeferredCalls();
  });
  EXPECT_TRUE(server->wait_for_call(call_text("AddMapping", ", dest, 256, 257)")));
  EXPECT_FALSE(loopback->PutFrame(frame_with(0x100))) << "the loopback still takes no frame";
}

// The first frame finds no server: it is kept and no further frame is taken; once the server
// is installed, the next mapping starts it and the kept frame reaches it.
TEST_F(ServerConnectionTest, AnUnregisteredServerFailsTheStartAndItsFirstFrameWaitsForTheServer) {
  can = rig.connection(Can);
  EXPECT_FALSE(can->CheckRegistration());
  can->AddMapping("dest", "type", 0x100, 0x101);
  can->WaitForDeferredCalls();
  EXPECT_GE(rig.clock.slept_ms(), StartSettle.count());
  EXPECT_EQ(dynamic_cast<CCountedServerConnection&>(*can).mappings().size(), 1u);
  EXPECT_TRUE(can->PutFrame(frame_with(0x100, 1)));
  within_watchdog([&] {
    while (!can->server_lost())
      std::this_thread::yield();
  });
  EXPECT_FALSE(can->PutFrame(frame_with(0x100, 2))) << "a frame no server takes";
  // Installed afterwards: the ProgID is resolved at the next try.
  server = rig.install(Can, FrameMode::keep);
  EXPECT_TRUE(can->CheckRegistration());
  can->AddMapping("dest", "type", 0x200, 0x201);
  can->WaitForDeferredCalls();
  EXPECT_FALSE(can->server_lost());
  ASSERT_TRUE(server->wait_for_sent(1));
  EXPECT_EQ(server->sent(), std::vector<Frame>{frame_with(0x100, 1)});
}

} // namespace
} // namespace dispatcher::servers::testing
