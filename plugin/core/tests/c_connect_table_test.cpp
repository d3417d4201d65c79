/*
 * Checks the two connection tables, system and protection, which map a position to a parameter and
 * element. The tests compare sample rows with known values, probe the bounds, and walk both tables
 * to prove that no pair repeats and no element number is skipped. The last test feeds
 * check_connect_table a small damaged list, since the built-in tables pass their own check without
 * a message. The message boxes go to a scripted port that has to be installed before the check
 * runs.
 */
#include "plugin/core/c_connect_table.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/german_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

struct sample {
  bool system;
  int position;
  std::uint16_t parameter;
  std::uint16_t element;
};

TEST(ConnectTable, TablesAreMadeAndCheckedWithoutAnyMessage) {
  zov::ScriptedUiPort port;
  zov::ScopedUiPort scope(port);
  c_connect_table first;
  c_connect_table second;
  EXPECT_EQ(first.check_tables(), 0);
  EXPECT_EQ(second.check_tables(), 0);
  EXPECT_TRUE(port.boxes().empty());
}

TEST(ConnectTable, SamplePositions) {
  const c_connect_table table;
  const sample samples[] = {
      {true, 0, 1, 1},       {true, 13, 203, 1},   {true, 44, 203, 32},  {true, 894, 449, 1},
      {true, 3186, 649, 1},  {false, 0, 14, 1},    {false, 3, 14, 4},    {false, 4, 15, 1},
      {false, 532, 15, 5},   {false, 533, 15, 6},  {false, 550, 64, 6},  {false, 561, 95, 7},
      {false, 562, 538, 3},  {false, 563, 538, 4},
  };
  // The trace names table and position, because a bare number such as 0 or 13 would not tell which
  // of the two tables failed.
  for (const sample& s : samples) {
    SCOPED_TRACE(testing::Message() << (s.system ? "system " : "protection ") << s.position);
    const dt_connect_entry* e = s.system ? table.get_system_entry(s.position) : table.get_protection_entry(s.position);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::int32_t{e->position}, s.position); // a copy: the packed field may sit unaligned
    EXPECT_EQ(e->parameter, s.parameter);
    EXPECT_EQ(e->reserved, 0);
    EXPECT_EQ(e->element, s.element);
  }
}

TEST(ConnectTable, PositionsOutsideTheTablesHaveNoEntry) {
  const c_connect_table table;
  EXPECT_EQ(table.get_system_entry(-1), nullptr);
  // The counts are one past the last position, so they are the first values refused above; count -
  // 1 must still give an entry.
  EXPECT_EQ(table.get_system_entry(c_connect_table::system_entry_count), nullptr);
  EXPECT_EQ(table.get_protection_entry(-1), nullptr);
  EXPECT_EQ(table.get_protection_entry(c_connect_table::protection_entry_count), nullptr);
  EXPECT_NE(table.get_protection_entry(c_connect_table::protection_entry_count - 1), nullptr);
}

// Every (parameter, element) appears once, and the elements of a parameter run 1..k without
// gaps once the whole table is seen.
void expect_complete_and_unique(const c_connect_table& table, bool system, int count) {
  std::set<std::pair<int, int>> seen;
  for (int p = 0; p < count; ++p) {
    const dt_connect_entry* e = system ? table.get_system_entry(p) : table.get_protection_entry(p);
    ASSERT_NE(e, nullptr);
    // insert reports false in second when the pair is already in the set, which exposes a
    // duplicate at the position where it comes up again.
    EXPECT_TRUE(seen.insert({e->parameter, e->element}).second) << "duplicate at " << p;
  }
  // Asking just for the direct predecessor is enough: element 3 needs 2, and 2 needs 1, so a gap
  // anywhere breaks the chain. This has to wait for the full set, as a table may list elements out
  // of order.
  for (const auto& [parameter, element] : seen) {
    if (element > 1) {
      EXPECT_TRUE(seen.count({parameter, element - 1})) << parameter << "/" << element;
    }
  }
}

TEST(ConnectTable, TablesHoldEachParameterElementOnce) {
  const c_connect_table table;
  expect_complete_and_unique(table, true, c_connect_table::system_entry_count);
  expect_complete_and_unique(table, false, c_connect_table::protection_entry_count);
}

TEST(ConnectTable, CheckNamesEveryMismatchInTheProgramsLanguageAndGoesOn) {
  const plugin_test::german_texts german;
  zov::ScriptedUiPort port;
  zov::ScopedUiPort scope(port);
  // An entry's position must equal its index. Index 1 holds 7 and index 3 holds 2, while index 2
  // is right, so the second message shows that the check went on after the first mismatch.
  std::vector<dt_connect_entry> damaged = {{0, 1, 0, 1}, {7, 2, 0, 1}, {2, 3, 0, 1}, {2, 4, 0, 1}};
  EXPECT_EQ(check_connect_table(damaged, plugin_ids::text::SystemConnectTable), -1);
  ASSERT_EQ(port.boxes().size(), 2u);
  EXPECT_EQ(port.boxes()[0].text, "Fehler in der Verbindungstabelle: Systemparametertabelle, Position 1");
  EXPECT_EQ(port.boxes()[1].text, "Fehler in der Verbindungstabelle: Systemparametertabelle, Position 3");
  EXPECT_EQ(port.boxes()[0].caption, "Verbindungstabelle");
  EXPECT_EQ(port.boxes()[0].flags & zov::mb::ButtonMask, zov::mb::Ok);

  port.clear();
  // With both positions repaired the same list passes, so the result depends on the position
  // fields and not on the table's name.
  damaged[1].position = 1;
  damaged[3].position = 3;
  EXPECT_EQ(check_connect_table(damaged, plugin_ids::text::ProtectionConnectTable), 0);
  EXPECT_TRUE(port.boxes().empty());
}

} // namespace
