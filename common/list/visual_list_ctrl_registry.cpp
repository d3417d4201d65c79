// Column widths of TVisualListCtrl in the registry: one 32-bit value "COL_%03d" per column
// under a key below HKEY_LOCAL_MACHINE.

#include "common/list/visual_list_ctrl.h"

#include "common/registry/registry.h"

#include <cstdio>
#include <string>

namespace {

// Widths read back are registry contents: only a plausible pixel width is applied.
constexpr int max_restored_width = 16384;

std::string column_value_name(int column) {
  char name[16];
  std::snprintf(name, sizeof name, "COL_%03d", column);
  return name;
}

} // namespace

void TVisualListCtrl::store_column_widths(const char* key) {
  if (!key)
    return;
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, key);
  for (int column = 0; column < GetColumnCount(); ++column)
    registry.Write(column_value_name(column).c_str(), GetColumnWidth(column));
  registry.Close();
}

void TVisualListCtrl::restore_column_widths(const char* key) {
  if (!key)
    return;
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, key);
  for (int column = 0; column < GetColumnCount(); ++column) {
    int width = 0;
    if (registry.Read(column_value_name(column).c_str(), width) && width >= 0 && width <= max_restored_width)
      SetColumnWidth(column, width);
  }
  registry.Close();
}
