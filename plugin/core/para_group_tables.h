#pragma once
// The parameter groups of the plug-in's parameter windows (program-tree nodes 0 to 116): which
// parameters, with which elements, each group window lists and for which set, under which
// caption and settings key. The protection groups repeat one table for sets 1 to 4.

#include <cstdint>
#include <string_view>
#include <vector>

struct para_group_entry {
  uint16_t element;  // 0: a parameter without elements
  int32_t parameter; // 0: a separator row
};

struct para_group_table {
  int first_node;
  int last_node;
  unsigned caption_text;  // string id of the window caption
  unsigned caption_topic; // 0, or a string id that follows the caption as "%s : %s"
  std::string_view key;   // the group's settings key below the plug-in's preferences
  int entry_count;
  std::string_view entries; // "parameter" or "parameter.element" or "-", separated by ", "
};

// Every group table, in node order.
const std::vector<para_group_table>& para_group_tables();

// The table of node, or null for a node outside 0 to 116.
const para_group_table* find_para_group(int node);

// The entries of a table, parsed.
std::vector<para_group_entry> para_group_entries(const para_group_table& table);

// The set a node's window reads: 0 for the system groups, 1 to 4 for a protection group.
uint16_t para_group_set(const para_group_table& table, int node);
