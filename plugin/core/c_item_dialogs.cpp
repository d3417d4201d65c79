/*
 * Tells from a fixed table which item codes open a dialog, and holds the one installed runner that
 * callers fetch to run it.
 */
#include "plugin/core/c_item_dialogs.h"

#include "plugin/core/plugin_ids.h"

#include <algorithm>
#include <utility>

namespace {

namespace item = plugin_ids::item;

// A code that is not listed here counts as a window item.
constexpr int32_t dialog_items[] = {
    item::DisturbanceRecorderDialog, item::ServiceTestDialog,  item::DateTimeDialog,
    item::SwitchableSetsDialog,      item::CopyAnimationDialog, item::ResetFunctionsDialog,
    item::CanNumber,                 item::ParameterTestDialog,
};

c_item_dialogs* installed_item_dialogs = nullptr;

} // namespace

bool opens_dialog(int32_t item_code) {
  return std::ranges::find(dialog_items, item_code) != std::ranges::end(dialog_items);
}

c_item_dialogs* item_dialogs() { return installed_item_dialogs; }

c_item_dialogs* install_item_dialogs(c_item_dialogs* runner) { return std::exchange(installed_item_dialogs, runner); }
