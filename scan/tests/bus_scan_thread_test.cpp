/*
 * Runs the bus scan on its own thread against a faked bus and checks the events it reports. A test
 * puts relays on the bus, starts the scan, joins it and then reads what the recorder collected.
 * The join matters: the recorder's lists are read without its lock, so they must not be read while
 * the scan can still add to them. Slots are counted from 0 here, while the shown texts and the
 * request's connected slot count from 1.
 */
#include "scan/c_bus_scan_thread.h"
#include "scan/tests/scan_test_support.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <vector>

namespace {

// What the scan reported, in order, from the scan's thread.
class recorded_events final : public c_scan_events {
public:
  struct answer {
    int slot;
    std::string text;
    bool known;
  };

  void slots_reset() override { add([&] { ++resets; }); }
  void slot_started(int slot) override { add([&] { started.push_back(slot); }); }
  void slot_finished(int slot) override { add([&] { finished.push_back(slot); }); }
  void slot_connected(int slot) override { add([&] { connected.push_back(slot); }); }
  void slot_answered(int slot, const c_slot_device& device, bool known) override {
    add([&] { answers.push_back({slot, device.text, known}); });
  }
  void scan_ended() override {
    // The running state is asked inside the callback, since after the join it is false in any case
    // and could not show whether it was cleared before this event.
    add([&] {
      ++ends;
      running_at_end = running && running();
    });
  }

  std::function<bool()> running;
  int resets = 0;
  int ends = 0;
  bool running_at_end = true;
  std::vector<int> started, finished, connected;
  std::vector<answer> answers;

private:
  template <class F>
  void add(F&& f) {
    std::lock_guard lock(m_mutex);
    f();
  }
  std::mutex m_mutex;
};

class BusScanThread : public ::testing::Test {
protected:
  BusScanThread() {
    events.running = [this] { return scan.running(); };
    known.set(3, {0, 2, 9, 0});
  }

  c_bus_scan_thread::request full_scan(int connected_slot = -1) const {
    c_bus_scan_thread::request request;
    request.connected_slot = connected_slot;
    request.known = known;
    return request;
  }

  fake_bus bus;
  recorded_events events;
  c_known_versions known;
  // Declared last, so it is destroyed first, while the bus and the recorder it was given still
  // exist.
  c_bus_scan_thread scan{bus, events};
};

TEST_F(BusScanThread, AFullScanProbesEverySlotInOrderAndEndsOnce) {
  bus.put(2, {rpc_result::done, 0, 3, {0, 2, 9, 0}});
  bus.put(6, {rpc_result::done, 0, 3, {0, 2, 10, 0}});
  bus.put(9, {rpc_result::busy, rpc_result::busy});
  ASSERT_TRUE(scan.start(full_scan()));
  scan.join();
  EXPECT_FALSE(scan.running());
  EXPECT_EQ(events.resets, 1);
  EXPECT_EQ(events.ends, 1);
  EXPECT_FALSE(events.running_at_end) << "the marker is cleared before the end is reported";
  EXPECT_EQ(events.started.size(), 16u);
  EXPECT_EQ(events.finished, events.started);
  ASSERT_EQ(events.answers.size(), 3u);
  EXPECT_EQ(events.answers[0].text, "3: F5");
  EXPECT_TRUE(events.answers[0].known);
  EXPECT_EQ(events.answers[1].text, "7: F5");
  // Minor versions compare as numbers: 2.10 is newer than the stored 2.9, so this F5 is unknown.
  EXPECT_FALSE(events.answers[1].known);
  EXPECT_EQ(events.answers[2].text, "---");
  EXPECT_TRUE(events.answers[2].known);
}

TEST_F(BusScanThread, TheConnectedSlotIsShownWithoutAProbe) {
  bus.put(4, {});
  std::vector<int> probed;
  bus.on_probe([&](int slot) { probed.push_back(slot); });
  ASSERT_TRUE(scan.start(full_scan(5)));
  scan.join();
  // Connected slot 5 in the request is reported as index 4, and the other 15 slots are probed.
  EXPECT_EQ(events.connected, std::vector<int>{4});
  EXPECT_EQ(probed.size(), 15u);
  EXPECT_EQ(std::count(probed.begin(), probed.end(), 4), 0);
  EXPECT_TRUE(events.answers.empty());
}

TEST_F(BusScanThread, ASingleRescanProbesOneSlotWithoutAReset) {
  bus.put(11, {});
  c_bus_scan_thread::request one = full_scan();
  // First and last are both included, so equal values scan one slot.
  one.first = one.last = 11;
  one.reset = false;
  ASSERT_TRUE(scan.start(one));
  scan.join();
  EXPECT_EQ(events.resets, 0);
  EXPECT_EQ(events.started, std::vector<int>{11});
  ASSERT_EQ(events.answers.size(), 1u);
  EXPECT_EQ(events.ends, 1);
}

// A slow relay on slot 5 holds the probe until the test lets it go; the cancel given meanwhile
// stops the scan after that slot, a second start is refused while it runs, and the end comes
// once. Runs under ThreadSanitizer too (see the scan folder's README).
TEST_F(BusScanThread, CancelDuringASlowSlotStopsAfterThatSlot) {
  for (int slot = 0; slot < 16; ++slot)
    bus.put(slot, {});
  held_slot slow(bus, 4);
  ASSERT_TRUE(scan.start(full_scan()));
  slow.wait_reached();
  EXPECT_TRUE(scan.running());
  EXPECT_FALSE(scan.start(full_scan())) << "one scan at a time";
  scan.cancel();
  // The release has to precede the join, which would otherwise wait for a probe that is still
  // held.
  slow.release();
  scan.join();
  EXPECT_EQ(events.ends, 1);
  EXPECT_EQ(events.started, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(events.answers.size(), 5u) << "the slot being probed is finished";
  EXPECT_EQ(bus.open_clients(), 0);
}

TEST_F(BusScanThread, AScanCanStartAgainAfterItEnded) {
  ASSERT_TRUE(scan.start(full_scan()));
  scan.join();
  ASSERT_TRUE(scan.start(full_scan()));
  scan.join();
  // The recorder keeps adding across both runs, so two complete scans give two of each.
  EXPECT_EQ(events.ends, 2);
  EXPECT_EQ(events.resets, 2);
}

} // namespace
