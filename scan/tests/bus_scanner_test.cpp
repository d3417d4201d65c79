/*
 * Checks the scanner without a scan thread: the text for a slot, the test for a known version, the
 * choice of a relay, and the query of a single slot. The fixture holds a faked bus and a scanner
 * on it; ProbeAll finds out which slots answer, and ChooseDevice then picks among those and fills
 * in the CAN numbers, so relays are put on the bus before the probe. QuerySlot needs no earlier
 * probe, as its tests call it directly.
 */
#include "scan/c_bus_scanner.h"
#include "scan/tests/fake_bus.h"

#include <gtest/gtest.h>

namespace {

TEST(BusScannerSlotText, NamesTheSlotAndTheModel) {
  struct row {
    int slot;
    uint32_t model;
    const char* text;
  };
  // The text counts slots from 1, so slot 15 with model 6 gives 16: T; a model without a name,
  // such as 0 or 9, gives --- with no slot number.
  for (const row& r : {row{0, 1, "1: F1"}, row{1, 2, "2: F3"}, row{2, 3, "3: F5"}, row{3, 4, "4: L"},
                       row{4, 5, "5: DS"}, row{15, 6, "16: T"}, row{6, 9, "---"}, row{6, 0, "---"}})
    EXPECT_EQ(c_bus_scanner::slot_text(r.slot, r.model), r.text) << r.slot << " " << r.model;
}

TEST(BusScannerKnownVersion, ComparesTheStoredVersionWithTheDevicesMajorAndMinor) {
  c_known_versions known;
  known.set(3, {0, 2, 9, 0});
  struct row {
    uint32_t model;
    dt_sw_version device;
    bool read;
    bool known;
  };
  // A device is known up to the stored major and minor, whatever its ss and bugfix: against 2.9.0,
  // 2.9.5 and 2.8.99 pass, 2.10.0 fails on the minor, and 3.0.0 fails on the major although its
  // minor is lower.
  for (const row& r : {row{3, {0, 2, 9, 5}, true, true}, row{3, {7, 2, 9, 0}, true, true},
                       row{3, {0, 2, 10, 0}, true, false}, row{3, {0, 3, 0, 0}, true, false},
                       row{3, {0, 2, 8, 99}, true, true},
                       // no stored version for the model: the connect refuses it, so unknown
                       row{5, {0, 1, 0, 0}, true, false}, row{6, {0, 0, 0, 0}, true, false},
                       row{42, {0, 9, 0, 0}, true, false},
                       // nothing read yet (booting): shown as present
                       row{0, {}, false, true}})
    EXPECT_EQ(known.is_known({"x", r.device, r.model, r.read}), r.known)
        << r.model << " " << r.device.major << "." << r.device.minor << "." << r.device.bugfix;
}

// What the scan reads is what the connect reads: the models the program stores a version for.
TEST(BusScannerKnownVersion, ReadsTheStoredVersionsFromThePreferences) {
  c_sw_version::write_supported_versions();
  const c_known_versions known = c_known_versions::read();
  // The two F5 checks place the stored version at 3.0: bugfix 7 is ignored, while minor 1 is
  // already too new.
  EXPECT_TRUE(known.is_known({"3: F5", {0, 3, 0, 7}, 3, true}));
  EXPECT_FALSE(known.is_known({"7: F5", {0, 3, 1, 0}, 3, true}));
  EXPECT_TRUE(known.is_known({"1: T", {0, 3, 0, 2}, 6, true}));
  EXPECT_FALSE(known.is_known({"5: DS", {0, 3, 0, 0}, 5, true})) << "no version is kept for DS";
}

class BusScanner : public ::testing::Test {
protected:
  fake_bus bus;
  c_bus_scanner scanner{bus};
  c_can_id_row chosen{1, 2, 3, 4};
  int choices_asked = 0;

  int choose(int position) {
    return scanner.ChooseDevice(chosen, [&](int answering) {
      ++choices_asked;
      // Fails for a question asked with any other count, so it also catches one asked on an empty
      // bus.
      EXPECT_EQ(answering, 2);
      return position;
    });
  }
};

TEST_F(BusScanner, OneRelayIsChosenWithoutAQuestion) {
  bus.put(7, {});
  scanner.ProbeAll();
  EXPECT_EQ(choose(0), 1);
  EXPECT_EQ(choices_asked, 0);
  EXPECT_EQ(chosen.kuv_transmit, 789);
  EXPECT_EQ(chosen.kuv_receive, 790);
  EXPECT_EQ(chosen.ffs_transmit, 787);
  EXPECT_EQ(chosen.ffs_receive, 788);
}

TEST_F(BusScanner, TheChoiceMapsToTheFirstAndSecondAnsweringSlots) {
  bus.put(3, {});
  bus.put(7, {});
  scanner.ProbeAll();
  ASSERT_EQ(choose(0), 1);
  EXPECT_EQ(chosen.kuv_transmit, scanner.row(3).kuv_transmit);
  ASSERT_EQ(choose(1), 1);
  EXPECT_EQ(chosen.kuv_transmit, scanner.row(7).kuv_transmit);
  EXPECT_EQ(choices_asked, 2);
}

TEST_F(BusScanner, AnEmptyBusOrACancelledChoiceChoosesNothing) {
  scanner.ProbeAll();
  EXPECT_EQ(choose(0), 0);
  bus.put(3, {});
  bus.put(7, {});
  scanner.ProbeAll();
  EXPECT_EQ(choose(-1), 0);
  EXPECT_EQ(chosen.kuv_transmit, 1) << "the quadruple stays untouched";
}

TEST_F(BusScanner, AnyAnswerButNoAnswerCountsAsPresent) {
  bus.put(0, {rpc_result::refused});
  bus.put(1, {rpc_result::busy});
  bus.put(2, {rpc_result::done});
  scanner.ProbeAll();
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot)
    EXPECT_EQ(scanner.answered(slot), slot <= 2) << slot;
  // At most one client was open at a time, so each was given back before the next was taken.
  EXPECT_EQ(bus.most_open_clients(), 1);
  EXPECT_EQ(bus.open_clients(), 0);
}

TEST_F(BusScanner, QuerySlotDescribesTheRelay) {
  bus.put(2, {rpc_result::done, 0, 3, {1, 2, 9, 4}});
  c_slot_device device;
  ASSERT_EQ(scanner.QuerySlot(2, device), 1);
  EXPECT_EQ(device.text, "3: F5");
  EXPECT_EQ(device.model, 3u);
  EXPECT_EQ(device.version.ss, 1);
  EXPECT_EQ(device.version.major, 2);
  EXPECT_EQ(device.version.minor, 9);
  EXPECT_EQ(device.version.bugfix, 4);
  EXPECT_TRUE(device.read);
  EXPECT_EQ(bus.open_clients(), 0);
}

TEST_F(BusScanner, ARelayWhoseInformationCannotBeReadIsShownAsBooting) {
  bus.put(4, {rpc_result::busy, rpc_result::busy});
  c_slot_device device;
  ASSERT_EQ(scanner.QuerySlot(4, device), 1);
  EXPECT_EQ(device.text, "---");
  EXPECT_EQ(device.model, 0u);
  // The read flag tells this case from a relay with an unnamed model, whose text is --- as well.
  EXPECT_FALSE(device.read);
  EXPECT_EQ(device.version.major, 0);
}

TEST_F(BusScanner, ASilentSlotOrOneOutsideTheTableGivesNothing) {
  c_slot_device device;
  device.text = "kept";
  EXPECT_EQ(scanner.QuerySlot(5, device), 0);
  EXPECT_EQ(scanner.QuerySlot(-1, device), 0);
  EXPECT_EQ(scanner.QuerySlot(16, device), 0);
  EXPECT_EQ(device.text, "kept");
}

} // namespace
