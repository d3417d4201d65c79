// The core with the real connections and the fake servers behind them: a client's frame goes
// out through its server and comes back to it, clients on the no-server and loopback rows
// can send nothing, a failing server harms no other, and shutdown ends every thread.

#include "dispatcher/servers/tests/bound_client.h"
#include "dispatcher/servers/tests/server_rig.h"

#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/tests/fake_connections.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace dispatcher::servers::testing {
namespace {

class RoutingTest : public ::testing::Test {
protected:
  RoutingTest() : factory(rig.directory, rig.clock, rig.messages, rig.events, ClientName), core(factory, rig.events) {
    fakes::fresh_registry();
  }
  void SetUp() override { ASSERT_TRUE(core.CreateConnections()); }
  void TearDown() override {
    within_watchdog([&] {
      core.DeleteClients();
      core.DeleteConnections();
    });
  }

  void client_on(int32_t id, int32_t server, int32_t txId, int32_t rxId) {
    register_bound_client(core, "client", id, server, txId, rxId);
  }
  // Sends a frame and waits for the answer the echoing server gives (watchdog only).
  bool round_trip(int32_t id, uint32_t txId, uint32_t rxId, uint8_t marker) {
    if (!core.SendFrame(id, frame_with(txId, marker)))
      return false;
    if (!rig.events.event(LocalOwner, bound_client_name("client", id))->wait_for(std::chrono::seconds(5)))
      return false;
    Frame received{};
    return core.ReceiveFrame(id, received) && received == frame_with(rxId, marker);
  }

  ServerRig rig;
  CServerConnectionFactory factory;
  CCommDispatcher core;
};

TEST_F(RoutingTest, AFrameMakesARoundTripThroughTheEchoingCanServer) {
  auto can = rig.install(1);
  client_on(5, 1, 0x100, 0x101);
  EXPECT_TRUE(can->wait_for_call(call_text("NewClient", ", ZOV_COMMUNICATION_DISPATCHER)")));
  EXPECT_TRUE(can->wait_for_call(call_text("SetEventName")));
  for (uint8_t marker = 1; marker <= 3; ++marker)
    EXPECT_TRUE(round_trip(5, 0x100, 0x101, marker)) << int(marker);
}

// Twenty clients, each with ten frames in flight through the echoing CAN server: the core's
// incoming queue (20 entries) is full much of the time, yet every echo reaches its client
// once and in order, as each client's own ring had room for its ten.
TEST_F(RoutingTest, TenFramesInFlightForTwentyClientsLoseNothing) {
  constexpr int32_t Clients = 20;
  constexpr uint32_t InFlight = 10;
  constexpr uint32_t Rounds = 20;
  auto can = rig.install(1);
  for (int32_t id = 1; id <= Clients; ++id)
    client_on(id, 1, 0x100 + id, 0x200 + id);
  ASSERT_TRUE(can->wait_for_call(call_text("SetEventName")));
  std::vector<std::vector<uint32_t>> received(Clients + 1);
  std::vector<int> foreign(Clients + 1, 0);
  const auto run_client = [&](int32_t id) {
    const auto event = rig.events.event(LocalOwner, bound_client_name("client", id));
    uint32_t sent = 0;
    for (uint32_t round = 0; round < Rounds; ++round) {
      for (uint32_t k = 0; k < InFlight; ++k, ++sent) {
        Frame frame = frame_with(uint32_t(0x100 + id));
        write_u32le(frame.data() + 4, sent);
        while (!core.SendFrame(id, frame))
          std::this_thread::yield(); // the connection's send queue is full
      }
      while (received[id].size() < sent) {
        Frame in{};
        if (core.ReceiveFrame(id, in)) {
          foreign[id] += routing_id(in) != uint32_t(0x200 + id);
          received[id].push_back(read_u32le(in.data() + 4));
        } else if (!event->wait_for(std::chrono::seconds(5))) {
          return; // a watchdog: an echo that never comes is lost
        }
      }
    }
  };
  within_watchdog(
      [&] {
        std::vector<std::thread> clients;
        for (int32_t id = 1; id <= Clients; ++id)
          clients.emplace_back(run_client, id);
        for (std::thread& client : clients)
          client.join();
      },
      std::chrono::seconds(60));
  std::vector<uint32_t> expected(InFlight * Rounds);
  std::iota(expected.begin(), expected.end(), 0u);
  for (int32_t id = 1; id <= Clients; ++id) {
    EXPECT_EQ(received[id], expected) << "client " << id << ": lost, doubled or out of order";
    EXPECT_EQ(foreign[id], 0) << "client " << id;
  }
}

// A CAN server that is started but never takes its name: its client's mapping answers at
// once, and while the start is still being waited for (the wait parked on the clock) the
// clients of the TCP/IP server register, map, send and receive; the stop that follows ends
// the waiting connection without waiting for its server.
TEST_F(RoutingTest, AServerBeingStartedHoldsUpNoClientOfAnotherServer) {
  rig.install(2);
  client_on(7, 2, 0x200, 0x201);
  auto stuck = rig.install(1, FrameMode::echo, {false, false, standins::backend::NeverAnnounced});
  stuck->set_knobs({.dropped = true});
  rig.clock.hold(ConnectSettle);
  within_watchdog([&] {
    client_on(5, 1, 0x100, 0x101);
    rig.clock.wait_until_parked(1);
    EXPECT_TRUE(core.SendFrame(5, frame_with(0x100, 9))) << "taken, as after a start";
    for (uint8_t marker = 1; marker <= 3; ++marker)
      EXPECT_TRUE(round_trip(7, 0x200, 0x201, marker)) << int(marker);
    client_on(8, 2, 0x300, 0x301);
    EXPECT_TRUE(round_trip(8, 0x300, 0x301, 4));
    EXPECT_TRUE(core.RemoveMapping(5, 0x100, 0x101));
    EXPECT_TRUE(core.RemoveClient(7));
    EXPECT_EQ(rig.clock.parked(), 1u) << "the CAN server was waited for all along";
    EXPECT_EQ(core.ClientCount(), 2);
    rig.clock.let_go();
  });
}

TEST_F(RoutingTest, ClientsOnTheNoServerAndLoopbackRowsGetFalseForEverySend) {
  auto loopback = rig.install(7);
  client_on(1, 0, 0x100, 0x101);
  client_on(2, 7, 0x100, 0x101);
  for (int32_t id : {1, 2})
    for (uint8_t marker = 0; marker < 3; ++marker)
      EXPECT_FALSE(core.SendFrame(id, frame_with(0x100, marker))) << id;
  EXPECT_TRUE(loopback->wait_for_call(call_text("AddMapping", ", dest, 256, 257)")));
}

TEST_F(RoutingTest, AFailingServerEndsItsOwnLoginAndHarmsNoOtherClient) {
  auto can = rig.install(1);
  auto serial = rig.install(3);
  client_on(1, 1, 0x100, 0x101);
  client_on(2, 3, 0x300, 0x301);
  ASSERT_TRUE(round_trip(1, 0x100, 0x101, 1));

  can->set_knobs({.raiseIn = "ReceiveFrame"});
  EXPECT_TRUE(core.SendFrame(1, frame_with(0x100, 2))); // queued; its echo raises in the receive thread
  ASSERT_TRUE(rig.messages.wait_for(1));
  EXPECT_EQ(rig.messages.texts()[0], "FakeServer - ReceiveFrame failed");

  can->set_knobs({.dropped = true});
  within_watchdog([&] { EXPECT_TRUE(core.RemoveClient(1)); });
  EXPECT_EQ(core.ClientCount(), 1);
  for (uint8_t marker = 1; marker <= 3; ++marker)
    EXPECT_TRUE(round_trip(2, 0x300, 0x301, marker)) << int(marker);
}

} // namespace
} // namespace dispatcher::servers::testing
