/*
 * Fills, edits and prints the relay tree around one shared vector, m_records. The build slices get
 * the sink and that vector, both edits store what they read back into it, and printing takes its
 * rows from it alone. An edit therefore has to update the record as well as the selected item, or
 * the printout would differ from the tree.
 */
#include "plugin/views/c_view_para_relais_tree.h"

#include "platform/core/resource_scope_port.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_dlg_relais_settings.h"
#include "plugin/views/view_keys.h"

namespace {


} // namespace

c_view_para_relais_tree::c_view_para_relais_tree()
    : c_view_routing_tree(view_key::para_relais_tree, para_tree_kind::relais,
                          {BuildTimer, SettingsTimer, RoutingTimer}, {SettingsCommand, RoutingCommand},
                          std::make_unique<c_dlg_relais_rangierung>(), {886, 888, 817, 821}) {}

std::vector<c_sliced_build::slice> c_view_para_relais_tree::build_slices() {
  return relais::tree_slices({sink(), m_records});
}

void c_view_para_relais_tree::open_settings() {
  // Held for the whole edit, so the dialog and the label made after it share one resource scope.
  const c_res_scope resources;
  const uint32_t number = selected_data();
  // Relay items carry the relay number counted from 1, while records and settings are indexed from
  // 0: data 1 is index 0. Checking the range first keeps the subtraction from going below 0.
  if (number < 1 || number > relais::MaxRelayItemData)
    return;
  c_dlg_relais_settings dialog(this);
  dialog.m_relay_number = int32_t(number);
  if (dialog.do_modal() != zov::IdOk || !dialog.m_changed)
    return;
  const int index = int(number) - 1;
  relais::relay_record read;
  // Without a record at this index the settings are read into the local one, so the item is still
  // refreshed but nothing is kept for printing.
  relais::relay_record& record = std::size_t(index) < m_records.size() ? m_records[std::size_t(index)] : read;
  relais::read_settings(index, routing_read_selector(), record);
  show_selected(relais::relay_label(index, record), relais::RelayImage);
}

void c_view_para_relais_tree::open_routing() {
  const c_res_scope resources;
  QTreeWidgetItem* selected = tree().currentItem();
  const uint32_t number = selected_parent_data();
  if (!selected || selected_data() != relais::SlotItemData || number < 1 || number > relais::MaxRelayItemData)
    return;
  const int index = int(number) - 1;
  // The slot is the item's position among its siblings, so the third child is slot 2. The items
  // must stay in slot order for the edit to reach the right routing element.
  const int slot = selected->parent()->indexOfChild(selected);
  const routing_edit edit = edit_routing(relais::slot_element(index, slot));
  if (!edit.written)
    return;
  const routing_item shown = relay_slot_item(edit.held);
  show_selected(shown.text, shown.image);
  if (std::size_t(index) < m_records.size() && std::size_t(slot) < m_records[std::size_t(index)].slot_texts.size())
    m_records[std::size_t(index)].slot_texts[std::size_t(slot)] = shown.text;
}

std::vector<std::string> c_view_para_relais_tree::print_columns() const {
  return {zov::load_string(plugin_ids::text::NumberColumn), zov::load_string(plugin_ids::text::RoutingColumn), zov::load_string(plugin_ids::text::UsageColumn),
          zov::load_string(plugin_ids::text::MinimumHoldTime), zov::load_string(plugin_ids::text::AcknowledgeColumn)};
}

std::vector<std::vector<std::string>> c_view_para_relais_tree::print_rows() const {
  return relais::print_rows(m_records);
}
