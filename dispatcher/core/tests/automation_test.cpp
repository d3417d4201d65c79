// The automation object: the frame variant's checks, receiving into the caller's variant,
// and the FALSE answers of the 13 methods.

#include "dispatcher/core/automation.h"
#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/c_local_events.h"
#include "dispatcher/core/tests/fake_connections.h"

#include <gtest/gtest.h>

#include <set>

namespace dispatcher {
namespace {

using fakes::frame_with;

// Each test starts with client 1 of caller me, bound to connection 2 and mapped to send 0x100 and
// receive 0x200. Frames the client sends are therefore looked for at factory.at(2), and frames for
// it are injected there.
class AutomationTest : public ::testing::Test {
protected:
  // The body runs after the members are built but before SetUp, so the registry is reset before
  // the connections are made and the client registers.
  AutomationTest() { fakes::fresh_registry(); }
  void SetUp() override {
    ASSERT_TRUE(core.CreateConnections(false));
    ASSERT_TRUE(disp.CDNewClient(me, 1, "client"));
    // The tests depend on this move: without it the client would stay on its default connection
    // and factory.at(2) would see none of its frames.
    ASSERT_TRUE(core.MoveClient(1, 2, me));
    ASSERT_TRUE(disp.CDAddMapping(me, 1, 0x100, 0x200, "d", "c"));
  }
  // Receiving only queues the frame; DistributePending hands it out on the test's own thread, so
  // the client can collect it as soon as this returns.
  void server_sends(uint32_t routing, uint8_t marker) {
    factory.at(2).receive(frame_with(routing, marker));
    core.DistributePending();
  }

  const std::string me = ":1.7";
  // The order matters: core keeps using factory and events, and disp uses core, so each must be
  // built before its user and destroyed after it.
  fakes::FakeConnectionFactory factory;
  CLocalEvents events;
  CCommDispatcher core{factory, events};
  COleAutoCommDisp disp{core};
};

TEST_F(AutomationTest, OnlyAOneDimensionalUntypedArrayOfAtLeast1032BytesIsAFrame) {
  const Frame frame = frame_with(0x100, 1);
  std::vector<uint8_t> bytes(frame.begin(), frame.end());
  std::vector<uint8_t> longer = bytes;
  // The 968 extra bytes carry a filler value and must not disturb the frame that is sent.
  longer.resize(2000, 0xEE);
  struct Case {
    const char* what;
    AutomationVariant variant;
    bool accepted;
  } cases[] = {
      {"type 0x2000", {VtArray, 1, bytes}, true},
      {"more than 1032 bytes", {VtArray, 1, longer}, true},
      {"type 0x2011", {VtByteArray, 1, bytes}, false},
      {"empty variant", {VtEmpty, 0, {}}, false},
      {"no array", {VtArray, 0, {}}, false},
      {"two dimensions", {VtArray, 2, bytes}, false},
      {"1031 bytes", {VtArray, 1, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)}, false},
  };
  // The cases run in order against the same client, so the two accepted ones reach connection 2 in
  // table order.
  for (const Case& c : cases)
    EXPECT_EQ(disp.CDSendFrame(me, 1, c.variant), c.accepted) << c.what;
  const std::vector<Frame> kept = factory.at(2).kept();
  // Two kept frames for seven calls also shows that the refused variants queued nothing.
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], frame);
  EXPECT_EQ(kept[1], frame) << "only the first 1032 bytes travel";
}

TEST_F(AutomationTest, AReceivedFrameIsAnUntypedArrayOfExactly1032Bytes) {
  server_sends(0x200, 9);
  // The variant starts with another type and three bytes, so the checks below prove that its old
  // content is replaced and not appended to.
  AutomationVariant out{VtByteArray, 1, {1, 2, 3}};
  ASSERT_TRUE(disp.CDReceiveFrame(me, 1, &out));
  EXPECT_EQ(out.type, VtArray);
  EXPECT_EQ(out.dimensions, 1u);
  ASSERT_EQ(out.bytes.size(), FrameSize);
  EXPECT_EQ(read_u32le(out.bytes.data()), 0x200u);
  // The marker sits at byte 4, directly after the routing word.
  EXPECT_EQ(out.bytes[4], 9);
}

TEST_F(AutomationTest, ANullPlaceTakesNothingAndAnEmptyQueueLeavesTheVariant) {
  server_sends(0x200, 3);
  EXPECT_FALSE(disp.CDReceiveFrame(me, 1, nullptr));
  // Had the call with the null place taken the frame, this second call would find the queue empty.
  AutomationVariant out;
  ASSERT_TRUE(disp.CDReceiveFrame(me, 1, &out)) << "the frame stayed queued";
  EXPECT_EQ(out.bytes[4], 3);
  // This copy holds a full frame, so the comparison would notice a variant that a failed receive
  // had cleared.
  const AutomationVariant before = out;
  EXPECT_FALSE(disp.CDReceiveFrame(me, 1, &out));
  EXPECT_EQ(out, before);
}

// Every method answers FALSE for an id nobody registered, for an id another caller
// registered, and after the id was removed; no other client is harmed.
TEST_F(AutomationTest, UnknownForeignAndRemovedIdsAnswerFalse) {
  // Monitor 1 exists beside client 1, since the two kinds are numbered apart; the foreign caller
  // thus meets a real record in the client and the monitor calls alike.
  ASSERT_TRUE(disp.MonitorNewClient(me, 1, "monitor"));
  ASSERT_TRUE(disp.MonitorSetEventName(me, 1, "m"));
  ASSERT_TRUE(disp.CDNewClient(me, 5, "victim"));
  ASSERT_TRUE(disp.MonitorNewClient(me, 5, "victim"));
  // Id 5 is registered and removed in both kinds, which makes it the removed case below.
  ASSERT_TRUE(disp.CDRemClient(me, 5));
  ASSERT_TRUE(disp.MonitorRemClient(me, 5));
  const AutomationVariant frame = variant_from_frame(frame_with(0x100));
  struct Who {
    const char* what;
    std::string caller;
    int32_t id;
  } whos[] = {{"unknown", me, 42}, {"foreign", ":1.99", 1}, {"removed", me, 5}};
  // Collects the methods exercised, so that the count at the end fails when the method table gains
  // an entry this test does not try.
  std::set<int32_t> covered;
  for (const Who& w : whos) {
    const auto check = [&](DispId id, bool result) {
      covered.insert(int32_t(id));
      EXPECT_FALSE(result) << w.what << " " << find_method(int32_t(id))->name;
    };
    // The frame and this place are both valid, so a FALSE below is not owed to the argument
    // checks.
    AutomationVariant out;
    check(DispId::CDRemClient, disp.CDRemClient(w.caller, w.id));
    check(DispId::CDAddMapping, disp.CDAddMapping(w.caller, w.id, 1, 1, "", ""));
    check(DispId::CDRemMapping, disp.CDRemMapping(w.caller, w.id, 1, 1));
    check(DispId::CDSetEventName, disp.CDSetEventName(w.caller, w.id, "e"));
    check(DispId::CDSendFrame, disp.CDSendFrame(w.caller, w.id, frame));
    check(DispId::CDReceiveFrame, disp.CDReceiveFrame(w.caller, w.id, &out));
    check(DispId::MonitorRemClient, disp.MonitorRemClient(w.caller, w.id));
    check(DispId::MonitorStartMonitoring, disp.MonitorStartMonitoring(w.caller, w.id, 1, 2));
    check(DispId::MonitorStop, disp.MonitorStop(w.caller, w.id));
    check(DispId::MonitorSetEventName, disp.MonitorSetEventName(w.caller, w.id, "e"));
    check(DispId::MonitorReceiveFrame, disp.MonitorReceiveFrame(w.caller, w.id, &out));
  }
  // The two that register answer FALSE for an id that is taken, by anyone.
  covered.insert(int32_t(DispId::CDNewClient));
  // Once the taken id is tried by another caller, and below by the one that holds it.
  EXPECT_FALSE(disp.CDNewClient(":1.99", 1, "again"));
  covered.insert(int32_t(DispId::MonitorNewClient));
  EXPECT_FALSE(disp.MonitorNewClient(me, 1, "again"));
  // Eleven methods from the loop and the two registering ones make thirteen; the set counts each
  // once, though the loop runs three times.
  EXPECT_EQ(covered.size(), AutomationMethods.size());
  EXPECT_TRUE(disp.CDSendFrame(me, 1, frame)) << "the registered client still works";
  EXPECT_TRUE(disp.CDRemMapping(me, 1, 7, 7)) << "a missing mapping gives TRUE";
  // Monitor 2 was never registered.
  EXPECT_FALSE(disp.MonitorStartMonitoring(me, 2, 1, 1));
}

TEST(AutomationMethods, ThirteenMethodsNumberedOneToThirteenInOrder) {
  std::set<std::string> names;
  for (size_t i = 0; i < AutomationMethods.size(); ++i) {
    // The table position fixes the number: entry 0 is method 1 and entry 12 is method 13.
    EXPECT_EQ(int32_t(AutomationMethods[i].dispid), int32_t(i + 1));
    // Both lookups must answer the table's own entry, so addresses are compared.
    EXPECT_EQ(find_method(int32_t(i + 1)), &AutomationMethods[i]);
    EXPECT_EQ(find_method(AutomationMethods[i].name), &AutomationMethods[i]);
    names.insert(AutomationMethods[i].name);
  }
  // A set drops duplicates, so thirteen names here means that no two methods share one.
  EXPECT_EQ(names.size(), 13u);
  // 0 and 14 lie just outside the range on either side.
  EXPECT_EQ(find_method(0), nullptr);
  EXPECT_EQ(find_method(14), nullptr);
  EXPECT_EQ(find_method("cdnewclient"), nullptr) << "names are exact";
}

} // namespace
} // namespace dispatcher
