#pragma once
// c_para_tree_item: the parameter-group node of a parameter window: which parameters the
// window lists (one row per entry, in table order; parameter 0 is a separator row), for which
// set, under which caption and settings key. The device module makes it for the window being
// opened; the window's document takes it and owns it.

#include "plugin/core/para_group_tables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct c_para_tree_item {
  int node = 0;                         // 0 to 116
  int32_t set = 0;                      // 0 the system parameters, 1 to 4 a protection set
  std::vector<para_group_entry> entries;
  std::string caption;                  // in the language of the current resources
  std::string key;                      // settings subkey of the group's windows
};

// The node of a group index, its caption read from the current resources; null for an index
// outside 0 to 116.
std::unique_ptr<c_para_tree_item> make_para_tree_item(int node);
