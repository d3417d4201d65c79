/*
 * Checks how a scan's result is kept under the Prefs key and read back. A sample record goes in
 * through scan_prefs::write and comes out through the separate read functions, while write_raw
 * puts values straight into the registry that a sample record would not produce.
 * NothingStoredFailsToRead needs a store in which these values are still missing.
 */
#include "scan/scan_prefs.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"

#include <gtest/gtest.h>

namespace {

// A failed ASSERT leaves only this helper, not the calling test, and skips the Close.
void write_raw(const char* name, int value) {
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(registry.Write(name, value));
  registry.Close();
}

void write_raw(const char* name, const std::string& text) {
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(registry.Write(name, text.c_str()));
  registry.Close();
}

// Indices count from zero and labels from one, so index 2 carries "3: F5".
c_scan_record sample_record(int selected) {
  c_scan_record record;
  record.states[2] = slot_state::present;
  record.states[6] = slot_state::unknown_version;
  record.selected = selected;
  record.labels.fill("---");
  record.labels[2] = "3: F5";
  record.labels[6] = "7: F5";
  record.versions[2] = "2.9.0";
  record.versions[6] = "2.10.0";
  return record;
}

TEST(ScanPrefs, NothingStoredFailsToRead) {
  // A failed read must leave its out-parameter as it was, so each starts with a recognisable
  // value.
  std::string states = "kept";
  int selected = 5;
  bool connected = true;
  EXPECT_FALSE(scan_prefs::read_states(states));
  EXPECT_FALSE(scan_prefs::read_selected(selected));
  EXPECT_FALSE(scan_prefs::read_connected(connected));
  EXPECT_EQ(states, "kept");
  EXPECT_EQ(selected, 5);
  EXPECT_TRUE(connected);
  EXPECT_EQ(scan_prefs::read_label(3), "---");
  EXPECT_EQ(scan_prefs::read_version_label(3), "");
}

TEST(ScanPrefs, RoundTrip) {
  ASSERT_TRUE(scan_prefs::write(sample_record(2)));
  std::string states;
  int selected = -1;
  ASSERT_TRUE(scan_prefs::read_states(states));
  ASSERT_TRUE(scan_prefs::read_selected(selected));
  EXPECT_EQ(states, "--x---v---------");
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(scan_prefs::read_label(2), "3: F5");
  EXPECT_EQ(scan_prefs::read_label(6), "7: F5");
  EXPECT_EQ(scan_prefs::read_label(0), "---");
  EXPECT_EQ(scan_prefs::read_version_label(6), "2.10.0");
}

TEST(ScanPrefs, WithoutASelectedSlotTheStoredOneStays) {
  ASSERT_TRUE(scan_prefs::write(sample_record(6)));
  // A record with -1 leaves the stored selection alone, so the 6 survives.
  ASSERT_TRUE(scan_prefs::write(sample_record(-1)));
  int selected = -1;
  ASSERT_TRUE(scan_prefs::read_selected(selected));
  EXPECT_EQ(selected, 6);
}

TEST(ScanPrefs, StoredValuesAreBounded) {
  // Slots run from 0 to 15, so 16 is the first index past the end; the read still succeeds but
  // gives -1.
  write_raw(prefs::kuv_buttons_nr, 16);
  int selected = 3;
  ASSERT_TRUE(scan_prefs::read_selected(selected));
  EXPECT_EQ(selected, -1);
  write_raw(prefs::kuv_buttons_nr, -2);
  ASSERT_TRUE(scan_prefs::read_selected(selected));
  EXPECT_EQ(selected, -1);
  write_raw("Geraet 1", std::string(5000, 'a'));
  EXPECT_EQ(scan_prefs::read_label(1).size(), scan_prefs::TextLimit);
}

TEST(ScanPrefs, ConnectionFlag) {
  for (const auto& [stored, on] : {std::pair{"AN", true}, std::pair{"AUS", false}, std::pair{"an", false}}) {
    write_raw(prefs::dx_verbindung, std::string(stored));
    // Starting from the opposite value exposes a read that succeeds without setting it. Only the
    // exact "AN" counts as on.
    bool connected = !on;
    ASSERT_TRUE(scan_prefs::read_connected(connected));
    EXPECT_EQ(connected, on) << stored;
  }
}

} // namespace
