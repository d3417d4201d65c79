// The core: registration, binding to connections, routing both ways, monitors, owners and
// shutdown. The distributor runs by hand (DistributePending) except where its thread is the
// subject.

#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/c_local_events.h"
#include "dispatcher/core/tests/fake_connections.h"

#include "common/registry/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace dispatcher {
namespace {

using fakes::FakeConnectionFactory;
using fakes::frame_with;
using fakes::FrameHandling;

// ClientMappingKey may not exist yet when a test calls this, so it is created on demand. A failed
// ASSERT leaves only this helper, and the calling test runs on.
void store_client_value(const std::string& name, uint32_t value) {
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, ClientMappingKey));
  ASSERT_TRUE(registry.Write(name.c_str(), int(value)));
}

// All members, the core included, are constructed before the constructor body runs, so the
// registry is emptied after the core exists but before SetUp starts it. Nothing stored by an
// earlier test reaches CreateConnections or a registration.
class CoreTest : public ::testing::Test {
protected:
  explicit CoreTest(FrameHandling handling = FrameHandling::keep) : factory(handling) { fakes::fresh_registry(); }
  // This stands in SetUp and not in the constructor because a fatal failure here skips the test
  // body. With false no distributor thread runs, so received frames stay queued until a test calls
  // DistributePending.
  void SetUp() override { ASSERT_TRUE(core.CreateConnections(false)); }

  // Registers a client bound to server index (through the stored mapping of its name).
  void client_on(int32_t id, int32_t server, const std::string& name) {
    // The value must be stored before NewClient, which reads it to choose the server. Pass 1 to 9
    // here: a stored 0 means the current default and not server 0, and a stored value of ten or
    // more is dropped as damaged.
    store_client_value(name, uint32_t(server));
    ASSERT_TRUE(core.NewClient(id, name));
    ASSERT_EQ(core.ClientServer(id), server);
  }
  // The event name has to come before the start, since StartMonitoring answers FALSE for a monitor
  // that has none.
  void monitor_watching(int32_t id, int32_t id1, int32_t id2) {
    ASSERT_TRUE(core.NewMonitor(id, "monitor"));
    ASSERT_TRUE(core.SetMonitorEventName(id, "monitor event"));
    ASSERT_TRUE(core.StartMonitoring(id, id1, id2));
  }
  // The markers of every frame queued for a client (or a monitor), oldest first.
  std::vector<int> drain(int32_t id, bool monitor = false, const std::string& owner = LocalOwner) {
    std::vector<int> markers;
    Frame frame;
    // Reading takes the frames out, so a second drain gives only what arrived since. The loop also
    // ends at once for an unknown id or a wrong owner, so an empty result alone does not prove
    // that the record exists.
    while (monitor ? core.ReceiveMonitorFrame(id, frame, owner) : core.ReceiveFrame(id, frame, owner))
      markers.push_back(frame[4]);
    // Byte 4 of a frame is where the tests find the marker they gave to frame_with.
    return markers;
  }
  // Hands the frame in as if the server had sent it. It reaches no client before the next
  // DistributePending.
  void server_sends(int32_t server, uint32_t routing, uint8_t marker) {
    factory.at(server).receive(frame_with(routing, marker));
  }

  // The core is constructed from the two members above it and so must stay last: members are
  // destroyed in reverse order, which keeps the factory and the events alive until the core is
  // gone.
  FakeConnectionFactory factory;
  CLocalEvents events;
  CCommDispatcher core{factory, events};
};

// Delivery needs both the right server and a mapping with the rxId. All three clients map 0x20,
// but the third is bound to server 1 and gets nothing. Client 1 maps it twice and still gets one
// copy, because a frame is given per client and not per mapping.
TEST_F(CoreTest, AFrameReachesEveryClientOfItsServerWithTheRxIdOnce) {
  client_on(1, 3, "first");
  client_on(2, 3, "second");
  client_on(3, 1, "elsewhere");
  ASSERT_TRUE(core.AddMapping(1, 0x10, 0x20, "d", "c"));
  ASSERT_TRUE(core.AddMapping(1, 0x11, 0x20, "d", "c")); // the same rxId twice
  ASSERT_TRUE(core.AddMapping(2, 0x12, 0x20, "d", "c"));
  ASSERT_TRUE(core.AddMapping(3, 0x10, 0x20, "d", "c"));
  server_sends(3, 0x20, 7);
  server_sends(3, 0x21, 8); // nobody's rxId
  core.DistributePending();
  EXPECT_EQ(drain(1), std::vector<int>{7});
  EXPECT_EQ(drain(2), std::vector<int>{7});
  EXPECT_EQ(drain(3), std::vector<int>{}) << "a frame of server 3 reached a client of server 1";
}

// What is full drops the newcomer and keeps what it holds: of the markers 0 to 20 and then 99, the
// client reads 0 to 19. A reader that falls behind loses the latest frames, never the order of the
// earlier ones.
TEST_F(CoreTest, TheTwentyFirstFrameForAClientIsDroppedAndTheTwentyStayInOrder) {
  client_on(1, 2, "slow");
  ASSERT_TRUE(core.AddMapping(1, 1, 0x30, "", ""));
  for (int n = 0; n < 21; ++n)
    server_sends(2, 0x30, uint8_t(n));
  core.DistributePending();
  server_sends(2, 0x30, 99); // the incoming queue had room again; the client's ring has none
  core.DistributePending();
  std::vector<int> expected;
  for (int n = 0; n < 20; ++n)
    expected.push_back(n);
  EXPECT_EQ(drain(1), expected);
}

// A send is matched against the txIds of the sender's own mappings. Of three sends only the first,
// with 0x40, passes, and it must turn up on connection 4 and on no other.
TEST_F(CoreTest, SendingNeedsAMatchingTxIdAndGoesToTheClientsConnection) {
  client_on(1, 4, "sender");
  ASSERT_TRUE(core.AddMapping(1, 0x40, 0x41, "", ""));
  EXPECT_TRUE(core.SendFrame(1, frame_with(0x40, 1)));
  EXPECT_FALSE(core.SendFrame(1, frame_with(0x41, 2))) << "an rxId is no txId";
  EXPECT_FALSE(core.SendFrame(9, frame_with(0x40, 3))) << "unknown client";
  // Asserted and not just expected, because the next line indexes the first kept frame.
  ASSERT_EQ(factory.at(4).kept().size(), 1u);
  EXPECT_EQ(factory.at(4).kept()[0][4], 1);
  for (int32_t other = 0; other < ConnectionCount; ++other) {
    if (other != 4) {
      EXPECT_TRUE(factory.at(other).kept().empty()) << other;
    }
  }
}

// The copy for a monitor depends only on the id of the frame, not on the sender, its mappings or
// the server. The monitor watches 0x50 and 0x51, so of the markers 1 to 5 only 4, sent with 0x52,
// is missing.
TEST_F(CoreTest, MonitorsGetCopiesBothWaysWhateverTheSendGave) {
  client_on(1, 5, "client");
  ASSERT_TRUE(core.AddMapping(1, 0x50, 0x51, "", ""));
  monitor_watching(7, 0x50, 0x51);
  EXPECT_TRUE(core.SendFrame(1, frame_with(0x50, 1)));
  EXPECT_FALSE(core.SendFrame(1, frame_with(0x51, 2)));   // no txId: still copied
  EXPECT_FALSE(core.SendFrame(42, frame_with(0x50, 3)));  // unknown client: still copied
  EXPECT_FALSE(core.SendFrame(1, frame_with(0x52, 4)));   // not watched
  server_sends(6, 0x51, 5); // another server: no client gets it, the monitor does
  core.DistributePending();
  EXPECT_EQ(drain(7, true), (std::vector<int>{1, 2, 3, 5}));
}

// Sends are used here as a direct way to feed a monitor: no client 0 is registered, so they fail,
// yet their copies are queued within the call and need no DistributePending. Stopping ends the
// copying but leaves the queue, so marker 1 can still be read afterwards.
TEST_F(CoreTest, AMonitorNeedsAnEventAndKeepsItsCopiesAfterStopping) {
  ASSERT_TRUE(core.NewMonitor(3, "m"));
  EXPECT_FALSE(core.StartMonitoring(3, 0x60, 0x61));
  ASSERT_TRUE(core.SetMonitorEventName(3, "m"));
  ASSERT_TRUE(core.StartMonitoring(3, 0x60, 0x61));
  core.SendFrame(0, frame_with(0x61, 1));
  ASSERT_TRUE(core.StopMonitoring(3));
  core.SendFrame(0, frame_with(0x61, 2));
  EXPECT_EQ(drain(3, true), std::vector<int>{1});
  ASSERT_TRUE(core.StartMonitoring(3, 0x70, 0x71)); // a second start replaces both
  core.SendFrame(0, frame_with(0x61, 3));
  core.SendFrame(0, frame_with(0x71, 4));
  EXPECT_EQ(drain(3, true), std::vector<int>{4});
}

// One number can name a client and a monitor at the same time, while a second record of the same
// kind is refused and leaves the counts unchanged.
TEST_F(CoreTest, ClientsAndMonitorsHaveSeparateIdSpaces) {
  EXPECT_TRUE(core.NewClient(5, "c"));
  EXPECT_FALSE(core.NewClient(5, "c"));
  EXPECT_TRUE(core.NewMonitor(5, "m"));
  EXPECT_FALSE(core.NewMonitor(5, "m"));
  EXPECT_EQ(core.ClientCount(), 1);
  EXPECT_EQ(core.MonitorCount(), 1);
}

// The fake connections log their calls, which shows who holds a mapping at each step. Server 2
// sees two adds, one remove for the mapping taken away and one more when the move takes the rest
// along; the missing mapping 8 9 causes no call. Server 3 gets the single add that is left, and
// its remove when the client goes.
TEST_F(CoreTest, MappingsFollowTheClientAcrossBindings) {
  client_on(1, 2, "mover");
  ASSERT_TRUE(core.AddMapping(1, 1, 2, "dest", "type"));
  ASSERT_TRUE(core.AddMapping(1, 1, 2, "dest", "type"));
  EXPECT_TRUE(core.RemoveMapping(1, 8, 9)) << "a missing mapping still gives TRUE";
  EXPECT_TRUE(core.RemoveMapping(1, 1, 2)); // one of the two
  ASSERT_TRUE(core.MoveClient(1, 3));
  EXPECT_EQ(factory.at(2).calls(),
            (std::vector<std::string>{"check", "add 1 2 dest type", "add 1 2 dest type", "remove 1 2", "remove 1 2"}));
  EXPECT_EQ(factory.at(3).calls(), (std::vector<std::string>{"check", "add 1 2 dest type"}));
  ASSERT_TRUE(core.RemoveClient(1));
  EXPECT_EQ(factory.at(3).calls().back(), "remove 1 2");
  EXPECT_EQ(factory.at(0).calls(), (std::vector<std::string>{"check"}))
      << "a removed client's mappings go nowhere else";
  CRegistry registry;
  ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, ClientMappingKey));
  unsigned long stored = 0;
  ASSERT_TRUE(registry.Read("mover", stored));
  EXPECT_EQ(stored, 3u) << "a move is stored for the name";
}

// The client is removed while a distributed frame still waits unread, so a record that was reused
// without being emptied would show it in the first drain below.
TEST_F(CoreTest, ARemovedIdAnswersFalseAndComesBackEmpty) {
  client_on(1, 2, "again");
  ASSERT_TRUE(core.AddMapping(1, 1, 0x80, "", ""));
  ASSERT_TRUE(core.SetClientEventName(1, "e"));
  server_sends(2, 0x80, 1);
  core.DistributePending();
  ASSERT_TRUE(core.RemoveClient(1));
  Frame frame;
  EXPECT_FALSE(core.ReceiveFrame(1, frame));
  EXPECT_FALSE(core.RemoveClient(1));
  EXPECT_FALSE(core.AddMapping(1, 1, 0x80, "", ""));
  EXPECT_FALSE(core.RemoveMapping(1, 1, 0x80));
  EXPECT_FALSE(core.SetClientEventName(1, "e"));
  EXPECT_FALSE(core.SendFrame(1, frame_with(1)));
  // The name is still stored with server 2, so the new record is bound there again. The next frame
  // with 0x80 would therefore reach it if the old mapping had survived.
  ASSERT_TRUE(core.NewClient(1, "again"));
  EXPECT_TRUE(drain(1).empty());
  EXPECT_FALSE(core.SendFrame(1, frame_with(1))) << "the new record has no mappings";
  server_sends(2, 0x80, 2);
  core.DistributePending();
  EXPECT_TRUE(drain(1).empty());
}

TEST_F(CoreTest, UnknownAndRemovedMonitorsAnswerFalse) {
  Frame frame;
  EXPECT_FALSE(core.RemoveMonitor(4));
  EXPECT_FALSE(core.StartMonitoring(4, 1, 2));
  EXPECT_FALSE(core.StopMonitoring(4));
  EXPECT_FALSE(core.SetMonitorEventName(4, "e"));
  EXPECT_FALSE(core.ReceiveMonitorFrame(4, frame));
  monitor_watching(4, 1, 2);
  // Leaves one copy waiting in the monitor, so the FALSE after the removal means that the record
  // is gone and not merely that its queue was empty.
  core.SendFrame(0, frame_with(1));
  ASSERT_TRUE(core.RemoveMonitor(4));
  EXPECT_FALSE(core.ReceiveMonitorFrame(4, frame));
  EXPECT_FALSE(core.StopMonitoring(4));
  core.SendFrame(0, frame_with(1)); // nobody to copy to: harmless
}

// A foreign owner gets the same FALSE as for an unknown id. Ids are nevertheless shared by all
// owners, so it cannot register id 1 either while owner-a holds it.
TEST_F(CoreTest, ARecordIsReachedOnlyByItsOwner) {
  ASSERT_TRUE(core.NewClient(1, "mine", "owner-a"));
  ASSERT_TRUE(core.AddMapping(1, 0x90, 0x90, "", "", "owner-a"));
  ASSERT_TRUE(core.MoveClient(1, 2, "owner-a"));
  server_sends(2, 0x90, 1);
  core.DistributePending();
  Frame frame;
  EXPECT_FALSE(core.ReceiveFrame(1, frame, "owner-b"));
  EXPECT_FALSE(core.RemoveClient(1, "owner-b"));
  EXPECT_FALSE(core.AddMapping(1, 0x91, 0x91, "", "", "owner-b"));
  EXPECT_FALSE(core.SendFrame(1, frame_with(0x90), "owner-b"));
  EXPECT_FALSE(core.NewClient(1, "theirs", "owner-b")) << "the id stays taken";
  // The frame is still there: the refused read by owner-b did not consume it.
  EXPECT_EQ(drain(1, false, "owner-a"), std::vector<int>{1});
  EXPECT_TRUE(core.RemoveClient(1, "owner-a"));
}

// Forgetting an owner removes its clients and monitors in one call and frees their ids for others,
// while client 2 of another owner stays.
TEST_F(CoreTest, AnOwnerThatLeftLosesItsRecords) {
  ASSERT_TRUE(core.NewClient(1, "c", "gone"));
  ASSERT_TRUE(core.NewMonitor(1, "m", "gone"));
  ASSERT_TRUE(core.NewClient(2, "c", "stays"));
  core.ForgetOwner("gone");
  EXPECT_EQ(core.ClientCount(), 1);
  EXPECT_EQ(core.MonitorCount(), 0);
  EXPECT_TRUE(core.NewClient(1, "c", "new"));
}

// A caller that registers in a loop: past the bound its registrations answer FALSE, other
// callers are served, a removed record is not kept, and a record holds frame storage only
// once it is given a frame.
TEST_F(CoreTest, ACallerHoldsABoundedNumberOfRecordsAndTheirStorage) {
  // Ids run upward from 1, so the accepted records are the lowest ids, which is why id 1 can be
  // removed and registered again further down. Clients and monitors each have the full bound to
  // themselves, hence twice MaxRecordsPerOwner in Held.
  const std::string greedy = ":1.42";
  size_t clients = 0;
  size_t monitors = 0;
  for (int32_t id = 1; id <= 10000; ++id) {
    clients += core.NewClient(id, "greedy", greedy);
    monitors += core.NewMonitor(id, "greedy", greedy);
  }
  EXPECT_EQ(clients, MaxRecordsPerOwner);
  EXPECT_EQ(monitors, MaxRecordsPerOwner);
  EXPECT_EQ(core.Held().records, 2 * MaxRecordsPerOwner);
  EXPECT_EQ(core.Held().frame_bytes, 0u) << "no ring takes storage before its first frame";
  // A second caller is served although the first has used up its own bound.
  ASSERT_TRUE(core.NewClient(20000, "modest", ":1.43"));
  ASSERT_TRUE(core.NewMonitor(20000, "modest", ":1.43"));

  // The caller stands at its bound in each round, so a registration succeeds only if the removal
  // just before gave its place back at once. Were removed records kept, the count would grow by
  // 2000.
  for (int round = 0; round < 1000; ++round) {
    ASSERT_TRUE(core.RemoveClient(1, greedy));
    ASSERT_TRUE(core.RemoveMonitor(1, greedy));
    ASSERT_TRUE(core.NewClient(1, "greedy", greedy));
    ASSERT_TRUE(core.NewMonitor(1, "greedy", greedy));
  }
  // The 2 are the client and the monitor of the second caller.
  EXPECT_EQ(core.Held().records, 2 * MaxRecordsPerOwner + 2) << "removed records are not kept";

  ASSERT_TRUE(core.MoveClient(20000, 2, ":1.43"));
  ASSERT_TRUE(core.AddMapping(20000, 1, 0xB0, "", "", ":1.43"));
  server_sends(2, 0xB0, 1);
  core.DistributePending();
  // One frame gives one ring its whole storage, RingSlots frames at once. The rings that got no
  // frame still take nothing.
  EXPECT_EQ(core.Held().frame_bytes, RingSlots * FrameSize);
  core.ForgetOwner(greedy);
  EXPECT_EQ(core.Held().records, 2u);
}

// A caller that sends mapping texts of any length and mappings without end: a text longer than
// a name may be, and a mapping past the client's bound, answer FALSE and reach no connection;
// other clients of the same caller are served; a removed mapping or client gives its place back.
TEST_F(CoreTest, AClientsMappingTextsAndMappingsAreBounded) {
  const std::string caller = ":1.42";
  ASSERT_TRUE(core.NewClient(1, "greedy", caller));
  const std::string longest(MaxTextLength, 'x');
  const std::string too_long(MaxTextLength + 1, 'x');
  const std::string huge(size_t(1) << 20, 'x');
  // The rows point to the strings instead of holding copies. Each text is too long once while the
  // other is allowed, so both lengths must be checked on their own; only the first row is
  // accepted.
  const struct {
    const std::string* destination;
    const std::string* commtype;
    bool added;
  } texts[] = {
      {&longest, &longest, true}, {&too_long, &longest, false}, {&longest, &too_long, false},
      {&huge, &huge, false},      {&huge, &longest, false},     {&longest, &huge, false},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(testing::Message() << t.destination->size() << " and " << t.commtype->size() << " bytes");
    EXPECT_EQ(core.AddMapping(1, 7, 7, *t.destination, *t.commtype, caller), t.added);
  }
  const std::vector<std::string> calls = factory.at(core.ClientServer(1, caller)).calls();
  // Only the first row may appear as an add in the connection's log, so a refusal has to happen
  // before the connection is called.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("add "); }),
            1)
      << "a refused mapping reaches no connection";
  EXPECT_EQ(core.Held().mappings, 1u);

  // Starts at 1 for the mapping accepted from the table, which counts towards the bound. The loop
  // can therefore add only MaxMappingsPerClient - 1 more, beginning with the pair 0 0 that is
  // removed below.
  size_t added = 1;
  for (int32_t n = 0; n < 1000; ++n)
    added += core.AddMapping(1, n, n, longest, longest, caller);
  EXPECT_EQ(added, MaxMappingsPerClient);
  EXPECT_EQ(core.Held().mappings, MaxMappingsPerClient);
  // Each mapping holds two texts of MaxTextLength bytes, the destination and the commtype.
  EXPECT_EQ(core.Held().mapping_text_bytes, MaxMappingsPerClient * 2 * MaxTextLength);

  ASSERT_TRUE(core.NewClient(2, "modest", caller));
  EXPECT_TRUE(core.AddMapping(2, 1, 1, "CAN1", "CAN", caller)) << "the bound is each client's own";
  ASSERT_TRUE(core.RemoveMapping(1, 0, 0, caller));
  EXPECT_TRUE(core.AddMapping(1, 5000, 5000, "", "", caller)) << "a removed mapping gives its place back";
  // One removal gave back one place, and the mapping before this one took it. Its texts are empty,
  // so a mapping without text counts as well.
  EXPECT_FALSE(core.AddMapping(1, 5001, 5001, "", "", caller));

  ASSERT_TRUE(core.RemoveClient(1, caller));
  EXPECT_EQ(core.Held().mappings, 1u) << "a removed client's mappings are not kept";
  // Left are the texts of client 2: "CAN1" with 4 bytes and "CAN" with 3.
  EXPECT_EQ(core.Held().mapping_text_bytes, 7u);
}

// Many callers, each within its own bound (200 connections asking for 64 monitors that watch
// one id, then 25 frames of it): all of them together hold no more than MaxRecordsOfAllOwners
// monitors, so the frame storage stays bounded; a place given back is taken by the next caller.
// A name is held in its escaped Windows-1252 form, up to six times the bytes it was sent as:
// the longest held form of a name the caller may send is taken, a byte more is refused.
TEST_F(CoreTest, NamesAreBoundedInTheirHeldForm) {
  const std::string longest(MaxHeldNameLength, 'n');
  const std::string too_long(MaxHeldNameLength + 1, 'n');
  EXPECT_TRUE(core.NewClient(1, longest));
  EXPECT_TRUE(core.NewMonitor(1, longest));
  // Id 2 is free for both kinds, so only the length can be the reason for the refusal. The counts
  // below show that nothing was left behind.
  EXPECT_FALSE(core.NewClient(2, too_long));
  EXPECT_FALSE(core.NewMonitor(2, too_long));
  EXPECT_EQ(core.ClientCount(), 1);
  EXPECT_EQ(core.MonitorCount(), 1);
}

TEST_F(CoreTest, AllCallersTogetherHoldABoundedNumberOfRecords) {
  size_t monitors = 0;
  size_t clients = 0;
  for (int caller = 0; caller < 200; ++caller) {
    const std::string owner = ":1." + std::to_string(100 + caller);
    for (int32_t n = 0; n < 64; ++n) {
      // Gives each caller its own block of ids, 1 to 64 for the first and 65 to 128 for the
      // second, so no request fails for a taken id.
      const int32_t id = caller * 64 + n + 1;
      // A refusal is expected here once the common bound is reached: the callers ask for 200 * 64
      // = 12800 monitors. The number that got through is checked after the loop.
      if (!core.NewMonitor(id, "watch", owner))
        continue;
      ++monitors;
      ASSERT_TRUE(core.SetMonitorEventName(id, "seen", owner));
      ASSERT_TRUE(core.StartMonitoring(id, 0x300, 0x300, owner));
    }
    clients += core.NewClient(caller + 1, "client", owner);
  }
  EXPECT_EQ(monitors, MaxRecordsOfAllOwners);
  EXPECT_EQ(clients, 200u) << "clients are counted apart from monitors";
  for (uint8_t marker = 1; marker <= 25; ++marker)
    server_sends(2, 0x300, marker);
  core.DistributePending();
  // More frames were sent than a ring can hold, yet the storage is exactly one full ring per
  // monitor: it does not grow with the number of frames.
  EXPECT_EQ(core.Held().frame_bytes, MaxRecordsOfAllOwners * RingSlots * FrameSize);

  // This owner is none of the 200 above and holds no record, so its own bound cannot be what
  // refuses it. The place it gets afterwards comes from the first caller, ":1.100", whose monitor
  // has id 1.
  EXPECT_FALSE(core.NewMonitor(900000, "late", ":1.999"));
  ASSERT_TRUE(core.RemoveMonitor(1, ":1.100"));
  EXPECT_TRUE(core.NewMonitor(900000, "late", ":1.999"));
  EXPECT_FALSE(core.NewMonitor(900001, "later", ":1.999"));
}

TEST_F(CoreTest, EachStoredFrameSignalsTheNamedEventOnce) {
  client_on(1, 2, "waker");
  ASSERT_TRUE(core.AddMapping(1, 1, 0xA0, "", ""));
  // Refused names leave the client without an event; the valid one that follows is accepted all
  // the same.
  EXPECT_FALSE(core.SetClientEventName(1, "")) << "an empty name";
  EXPECT_FALSE(core.SetClientEventName(1, "bad\nname"));
  EXPECT_FALSE(core.SetClientEventName(1, std::string(MaxTextLength + 1, 'x')));
  ASSERT_TRUE(core.SetClientEventName(1, "ready"));
  auto event = events.event(LocalOwner, "ready");
  // Naming the event does not signal it. Each successful try_wait uses up the signal, so the pair
  // of calls after the frame shows that there was exactly one.
  EXPECT_FALSE(event->try_wait());
  server_sends(2, 0xA0, 1);
  core.DistributePending();
  EXPECT_TRUE(event->try_wait());
  EXPECT_FALSE(event->try_wait());
  EXPECT_FALSE(events.event("someone else", "ready")->try_wait()) << "names are scoped by owner";
}

// Signals counted per event name.
class CountingEvents final : public IEventFactory {
public:
  // The owner is ignored, so equal names of different owners would share a counter. The reference
  // handed out stays valid while further names are added, because inserting into a std::map does
  // not move its elements.
  std::unique_ptr<INamedEvent> open(const std::string&, const std::string& name) override {
    return std::make_unique<Counted>(signals[name]);
  }
  std::map<std::string, int> signals;

private:
  struct Counted final : INamedEvent {
    explicit Counted(int& count) : count(count) {}
    void signal() override { ++count; }
    // Refers into the signals map, so an event must not outlive its CountingEvents. The count is a
    // plain int without a lock, which suits a core whose distributor runs by hand.
    int& count;
  };
};

// A client that is given several frames in one pass is woken once for them; a frame its
// full ring drops wakes no one.
TEST(CoreWakeUps, OnePassWakesEachClientOnce) {
  fakes::fresh_registry();
  FakeConnectionFactory factory;
  CountingEvents counting;
  CCommDispatcher core{factory, counting};
  ASSERT_TRUE(core.CreateConnections(false));
  for (int32_t id : {1, 2}) {
    store_client_value("client " + std::to_string(id), 2);
    ASSERT_TRUE(core.NewClient(id, "client " + std::to_string(id)));
    // Client 1 receives on 0x21 and client 2 on 0x22, so each can be given a different number of
    // frames.
    ASSERT_TRUE(core.AddMapping(id, 0x10, 0x20 + id, "", ""));
    ASSERT_TRUE(core.SetClientEventName(id, "event " + std::to_string(id)));
  }
  for (uint8_t marker : {1, 2, 3})
    factory.at(2).receive(frame_with(0x21, marker));
  factory.at(2).receive(frame_with(0x22, 4));
  core.DistributePending();
  EXPECT_EQ(counting.signals["event 1"], 1);
  EXPECT_EQ(counting.signals["event 2"], 1);

  // Client 2 already holds marker 4 from the first pass, so the last frame of this loop finds the
  // ring full. Distributing after each frame keeps the incoming queue from filling up instead.
  for (uint8_t marker = 0; marker < RingCapacity; ++marker) { // client 2's ring runs full
    factory.at(2).receive(frame_with(0x22, marker));
    core.DistributePending();
  }
  const int woken = counting.signals["event 2"];
  factory.at(2).receive(frame_with(0x22, 99));
  core.DistributePending();
  EXPECT_EQ(counting.signals["event 2"], woken) << "a dropped frame";
  Frame frame;
  int queued = 0;
  while (core.ReceiveFrame(2, frame))
    ++queued;
  EXPECT_EQ(queued, int(RingCapacity));
  core.DeleteClients();
}

// The window refreshes on this notification: after every change of the registrations and
// mappings, also for a mapping removed that was never there, but not for a call that failed
// for its id.
TEST_F(CoreTest, ChangesAreNotifiedFailuresAreNot) {
  int notified = 0;
  core.set_change_notification([&] { ++notified; });
  // The calls are stored as functions so that they run in the loop and not while the table is
  // built. Their order matters, as later rows use the client and the monitor that earlier rows
  // registered.
  struct Step {
    const char* what;
    std::function<bool()> call;
    bool result;
    int notifications;
  } steps[] = {
      {"new client", [&] { return core.NewClient(1, "n"); }, true, 1},
      {"same id", [&] { return core.NewClient(1, "n"); }, false, 0},
      {"add mapping", [&] { return core.AddMapping(1, 1, 1, "", ""); }, true, 1},
      {"add mapping, unknown id", [&] { return core.AddMapping(2, 1, 1, "", ""); }, false, 0},
      {"add mapping, destination too long",
       [&] { return core.AddMapping(1, 1, 1, std::string(MaxTextLength + 1, 'd'), ""); }, false, 0},
      {"remove missing mapping", [&] { return core.RemoveMapping(1, 5, 5); }, true, 1},
      {"remove mapping, unknown id", [&] { return core.RemoveMapping(2, 1, 1); }, false, 0},
      {"event name", [&] { return core.SetClientEventName(1, "e"); }, true, 0},
      {"new monitor", [&] { return core.NewMonitor(1, "m"); }, true, 1},
      {"same monitor id", [&] { return core.NewMonitor(1, "m"); }, false, 0},
      {"remove monitor", [&] { return core.RemoveMonitor(1); }, true, 1},
      {"remove monitor again", [&] { return core.RemoveMonitor(1); }, false, 0},
      {"remove client", [&] { return core.RemoveClient(1); }, true, 1},
      {"remove client again", [&] { return core.RemoveClient(1); }, false, 0},
  };
  for (const Step& step : steps) {
    // Counts per step, so one wrong step does not make the following ones fail too.
    const int before = notified;
    EXPECT_EQ(step.call(), step.result) << step.what;
    EXPECT_EQ(notified - before, step.notifications) << step.what;
  }
}

// The name is stored with 0 and not with the 6 it was bound to, so it is not tied to that server:
// its next registration takes whatever the default is then.
TEST_F(CoreTest, NewNamesFollowTheDefaultAndStoreZero) {
  core.SetDefaultServer(6);
  ASSERT_TRUE(core.NewClient(1, "newcomer"));
  EXPECT_EQ(core.ClientServer(1), 6);
  CRegistry registry;
  ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, ClientMappingKey));
  // Starts at a value other than the expected 0, so a variable that was never written cannot pass.
  unsigned long stored = 99;
  ASSERT_TRUE(registry.Read("newcomer", stored));
  EXPECT_EQ(stored, 0u);
}

// TEST_F constructs its fixture without arguments, so the other way of handling frames needs a
// fixture of its own.
class RefusingCoreTest : public CoreTest {
protected:
  RefusingCoreTest() : CoreTest(FrameHandling::refuse) {}
};

TEST_F(RefusingCoreTest, AConnectionThatRefusesMakesEverySendFalse) {
  client_on(1, 7, "looped");
  // The txId matches, so the FALSE below comes from the connection and not from the check of the
  // mappings.
  ASSERT_TRUE(core.AddMapping(1, 1, 1, "", ""));
  EXPECT_FALSE(core.SendFrame(1, frame_with(1)));
}

// Does not use CoreTest, whose SetUp demands that CreateConnections succeeds.
TEST(CoreConnections, AConnectionThatCannotBeMadeFailsTheStart) {
  FakeConnectionFactory factory(FrameHandling::keep, 4);
  CLocalEvents events;
  CCommDispatcher core(factory, events);
  EXPECT_FALSE(core.CreateConnections(false));
}

// Registering and mapping work without a real connection behind them; only the send answers FALSE.
TEST(CoreConnections, IdleConnectionsRefuseEveryFrame) {
  CIdleConnectionFactory factory;
  CLocalEvents events;
  CCommDispatcher core(factory, events);
  ASSERT_TRUE(core.CreateConnections(false));
  ASSERT_TRUE(core.NewClient(1, "idle"));
  ASSERT_TRUE(core.AddMapping(1, 1, 1, "", ""));
  EXPECT_FALSE(core.SendFrame(1, frame_with(1)));
}

// Connections that note which registration was checked on which thread.
class CheckNotingFactory final : public IConnectionFactory {
public:
  using Check = std::pair<int32_t, std::thread::id>;

  // Each connection refers back to this factory and notes its check there, so the notes can still
  // be read after the connections are deleted. The factory must outlive them.
  std::unique_ptr<IServerConnection> make(int32_t index, IncomingSink&) override {
    return std::make_unique<Connection>(index, *this);
  }
  // Returns a copy made under the lock, since checks may be noted on another thread at the same
  // time.
  std::vector<Check> checks() const {
    std::lock_guard guard(m_mutex);
    return m_checks;
  }

private:
  // An idle connection that notes each registration check.
  class Connection final : public CIdleConnection {
  public:
    Connection(int32_t index, CheckNotingFactory& factory) : CIdleConnection(index), m_factory(factory) {}
    bool CheckRegistration() override {
      std::lock_guard guard(m_factory.m_mutex);
      m_factory.m_checks.emplace_back(GetIndex(), std::this_thread::get_id());
      return true;
    }

  private:
    CheckNotingFactory& m_factory;
  };

  mutable std::mutex m_mutex;
  std::vector<Check> m_checks;
};

// Each of the ten connections was checked once, on the calling thread or on another.
void expect_each_checked_once(std::vector<CheckNotingFactory::Check> checks, bool on_this_thread) {
  // After sorting by index, ten entries whose indices equal their positions mean that each
  // connection was checked exactly once. The list is taken by value so that it can be sorted here.
  std::sort(checks.begin(), checks.end());
  ASSERT_EQ(checks.size(), size_t(ConnectionCount));
  for (int32_t index = 0; index < ConnectionCount; ++index) {
    EXPECT_EQ(checks[size_t(index)].first, index);
    EXPECT_EQ(checks[size_t(index)].second == std::this_thread::get_id(), on_this_thread) << index;
  }
}

// The registrations are checked before CreateConnections returns, or when the caller asks,
// on a thread of the core's own that the shutdown waits for.
TEST(CoreConnections, RegistrationsAreCheckedAtOnceOrOnAThreadTheShutdownWaitsFor) {
  CLocalEvents events;
  {
    CheckNotingFactory factory;
    CCommDispatcher core(factory, events);
    ASSERT_TRUE(core.CreateConnections(false));
    expect_each_checked_once(factory.checks(), true);
  }
  CheckNotingFactory factory;
  CCommDispatcher core(factory, events);
  // With by_caller the start returns with no connection checked, and the checks wait for the
  // explicit call.
  ASSERT_TRUE(core.CreateConnections(false, CCommDispatcher::RegistrationCheck::by_caller));
  EXPECT_TRUE(factory.checks().empty());
  core.CheckRegistrationsInBackground();
  core.CheckRegistrationsInBackground(); // no second round
  // Waits for the checking thread, so the notes are complete when they are read below, without any
  // sleep. A second round would have left twenty of them.
  core.DeleteConnections();
  expect_each_checked_once(factory.checks(), false);
}

// The distributor thread delivers an echoed frame and wakes the client; shutdown joins it
// while it waits.
TEST(CoreDistributor, DeliversAndStopsWhileWaiting) {
  FakeConnectionFactory factory(FrameHandling::echo);
  CLocalEvents events;
  CCommDispatcher core(factory, events);
  ASSERT_TRUE(core.CreateConnections());
  ASSERT_TRUE(core.NewClient(1, "echoed"));
  ASSERT_TRUE(core.MoveClient(1, 8));
  // The connection gives a sent frame back as a received one, so txId and rxId must be equal for
  // the client to get its own frame.
  ASSERT_TRUE(core.AddMapping(1, 0xB0, 0xB0, "", ""));
  ASSERT_TRUE(core.SetClientEventName(1, "wake"));
  ASSERT_TRUE(core.SendFrame(1, frame_with(0xB0, 5)));
  // The frame arrives on the distributor thread, so the test has to wait for it. The 20 seconds
  // are only an upper limit for a slow machine; the wait ends with the signal, and by then the
  // frame can be read.
  ASSERT_TRUE(events.event(LocalOwner, "wake")->wait_for(std::chrono::seconds(20)));
  Frame frame;
  ASSERT_TRUE(core.ReceiveFrame(1, frame));
  EXPECT_EQ(frame, frame_with(0xB0, 5));
  // The thread is still running with nothing left to deliver, which is the state in which the
  // shutdown below has to end it.
  EXPECT_TRUE(core.DistributorAlive());
  core.DeleteClients();
  core.DeleteConnections();
  EXPECT_FALSE(core.DistributorAlive());
  EXPECT_EQ(core.ClientCount(), 0);
}

} // namespace
} // namespace dispatcher
