// The core with the real connections and the fake servers behind them: a client's frame goes
// out through its server and comes back to it, clients on the no-server and loopback rows
// can send nothing, a failing server harms no other, and shutdown ends every thread.

#include "dispatcher/servers/tests/bound_client.h"
#include "dispatcher/servers/tests/server_rig.h"

#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/tests/fake_connections.h"

#include <gtest/gtest.h>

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
