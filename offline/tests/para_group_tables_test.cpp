// The T profile against the plug-in's parameter groups: every row of every group window names
// a parameter of the group's set, with an element the parameter has, and reads in that set.

#include "offline/tests/t_device_fixture.h"
#include "plugin/core/para_group_tables.h"

namespace tprofile_test {
namespace {

using GroupTables = TDeviceTest;

TEST_F(GroupTables, TheTablesCoverEveryNodeOnce) {
  int next_node = 0;
  for (const para_group_table& table : para_group_tables()) {
    EXPECT_EQ(table.first_node, next_node);
    next_node = table.last_node + 1;
    EXPECT_EQ(static_cast<int>(para_group_entries(table).size()), table.entry_count) << "node " << table.first_node;
  }
  EXPECT_EQ(next_node, 117);
}

// Nodes 37 to 40 list parameter 94 without an element although it is the four-bit control
// of the IE>> reverse stage; that row reads nothing, as it would on a relay.
bool names_a_field_without_element(int node, const para_group_entry& entry) {
  return node >= 37 && node <= 40 && entry.parameter == 94 && entry.element == 0;
}

TEST_F(GroupTables, EveryRowNamesAParameterOfTheGroupsSet) {
  for (const para_group_table& table : para_group_tables())
    for (int node = table.first_node; node <= table.last_node; ++node) {
      const uint16_t set = para_group_set(table, node);
      for (const para_group_entry& entry : para_group_entries(table)) {
        if (entry.parameter == 0)
          continue;
        SCOPED_TRACE(::testing::Message() << "node " << node << " code " << entry.parameter << "." << entry.element);
        const usage u = usage_of(entry.parameter);
        ASSERT_EQ(u.known, 1);
        EXPECT_EQ((u.flags & fw::par_flag::protection) != 0, set != 0) << "in the other set kind";
        if (names_a_field_without_element(node, entry)) {
          EXPECT_GT(u.elements, 1);
          EXPECT_FALSE(device.engine().par_read(entry.parameter, set, entry.element).valid);
          continue;
        }
        if (entry.element == 0) {
          EXPECT_EQ(u.elements, 1) << "a row without element names a parameter with elements";
        } else {
          EXPECT_LE(entry.element, u.elements);
        }
        // Read as the window reads it, without the rules that hide switched-off settings.
        EXPECT_TRUE(device.engine().par_read(entry.parameter, set, entry.element).valid);
      }
    }
}

} // namespace
} // namespace tprofile_test
