#pragma once
// The parameter tables of the plug-in's parameter groups (program-tree nodes 0 to 116): which
// parameters, with which elements, each group window lists, and for which set.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tprofile_test {

struct group_entry {
  uint16_t element; // 0: a parameter without elements
  int32_t code;     // 0: a separator row
};

struct group_table {
  int first_node;
  int last_node; // the protection groups repeat one table for sets 1 to 4
  int entry_count;
  std::string_view entries; // "code" or "code.element" or "-", separated by ", "
};

// Every group table, in node order.
const std::vector<group_table>& group_tables();

// The entries of a table, parsed.
std::vector<group_entry> entries_of(const group_table& table);

// The set a node's window reads: 0 for the system groups, 1 to 4 for a protection group.
uint16_t set_of_node(const group_table& table, int node);

} // namespace tprofile_test
