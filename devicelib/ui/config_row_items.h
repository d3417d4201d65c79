#pragma once
// One configuration row in a property tree: the parent item "No. n" and its seven combo
// items, built from a parsed row; the keys a save composes from; the duplicate check between
// the same property of the rows. The status dialog and the configuration page share them.
// Properties are addressed by (row, property index), never by item ids.

#include "devicelib/core/config_rows.h"

#include <array>
#include <string>
#include <vector>

namespace zov::controls {
class CPropertyTreeCtrl;
}
namespace proptree {
class CPropertyTreeItem;
}

namespace devicelib {

class CPropertyTreeComboItem;

inline constexpr std::uint32_t invalid_colour = 0x420EFF; // RGB(255, 14, 66)
inline constexpr std::uint32_t spacer_colour = 0xFF0000;  // blue

enum class RowMode {
  view,      // every property read-only
  configure, // the editable properties editable
  sheet,     // read-only, with the sheet's own choices
};

struct RowItems {
  proptree::CPropertyTreeItem* parent = nullptr;
  std::array<CPropertyTreeComboItem*, row_property_count> items{};
  std::string label; // the parent's label, "No. n"
};

struct RowSource {
  ConfigRow row;
  bool number_valid = false;
  int status = 0;
};

RowItems build_config_row(zov::controls::CPropertyTreeCtrl& tree, int row_index, const RowSource& source, RowMode mode,
                          int device_type);
// The empty read-only item after the last row; answers its id.
int add_spacer(zov::controls::CPropertyTreeCtrl& tree, proptree::CPropertyTreeItem* parent);

// Makes the label column (at least least wide) as wide as the longest label of the shown
// rows needs, the languages' labels differing in length, and the tree wide enough for the
// values beside it. Call it after the rows are built and expanded.
void fit_label_column(zov::controls::CPropertyTreeCtrl& tree, int least);
// The keys of a row's seven properties.
std::array<std::string, row_property_count> row_keys(const RowItems& row);
// Where an item stands: its row and property index; row -1 when it is none of the rows'.
struct ItemPlace {
  int row = -1;
  int property = -1;
};
ItemPlace find_item(const std::vector<RowItems>& rows, const proptree::CPropertyTreeItem* item);

// The duplicate check for the item at place: black values, then the conflicts with the same
// property of the other rows asked about one by one; No sends the item back to its committed
// value, Yes colours both values red. Answers whether the item kept its value.
bool check_duplicates(const std::vector<RowItems>& rows, ItemPlace place);

} // namespace devicelib
