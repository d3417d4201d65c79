/*
 * Carries the settings and routing commands shared by trees whose items are routed to device
 * functions. A command arrives delayed from the context menu or directly from a double click, and
 * both ways end in the virtual open functions of the derived tree. That tree can then use
 * edit_routing() to run the dialog and write the choice.
 */
#include "plugin/views/c_view_routing_tree.h"

#include "plugin/core/function_routing.h"
#include "plugin/views/c_tree_images.h"

c_view_routing_tree::c_view_routing_tree(std::string_view key, para_tree_kind kind, tree_timers timers,
                                         tree_commands commands,
                                         std::unique_ptr<c_dlg_function_routing> routing_dialog,
                                         const std::vector<int>& icon_ids)
    : c_view_para_routing_tree(key, kind, timers.build, icon_ids),
      m_timers(timers), m_routing_dialog(std::move(routing_dialog)) {
  // The second function is the condition for the command; the routing command also needs
  // routing_offered(), which a derived tree may narrow to certain items.
  on_delayed_command(
      commands.settings, m_timers.settings, [this] { open_settings(); }, [] { return routing_edit_allowed(); });
  on_delayed_command(
      commands.routing, m_timers.routing, [this] { open_routing(); },
      [this] { return routing_edit_allowed() && routing_offered(); });
}

c_view_routing_tree::~c_view_routing_tree() { c_sort_tab::free_function_names(); }

void c_view_routing_tree::on_tree_operation(int operation) {
  if (!routing_edit_allowed())
    return;
  if (operation == 1)
    open_settings();
  else if (operation == 2)
    open_routing();
}

void c_view_routing_tree::show_selected(const std::string& text, int image) {
  if (QTreeWidgetItem* selected = tree().currentItem())
    show_now(*selected, text, image);
}

c_view_routing_tree::routing_edit c_view_routing_tree::edit_routing(const routing_element& element) {
  const routing_state state = read_routing(element, routing_read_selector()).value_or(routing_state{});
  const routing_choice preset = routing_preset(state);
  m_routing_dialog->offer_held_by(element);
  if (m_routing_dialog->run(preset.choice, preset.position) != zov::IdOk)
    return {};
  // No value means there is nothing to write, and the device is left alone. The default result
  // then reports written as false, just as after a cancelled dialog.
  const std::optional<int32_t> value =
      routing_value_to_write(state, {m_routing_dialog->m_choice, m_routing_dialog->m_position});
  if (!value)
    return {};
  // written is true whatever write_routing() returns; callers learn from held what came back.
  return {true, write_routing(element, *value)};
}

uint32_t c_view_routing_tree::selected_data() const { return c_para_tree_ctrl::item_data(tree().currentItem()); }

uint32_t c_view_routing_tree::selected_parent_data() const {
  const QTreeWidgetItem* selected = tree().currentItem();
  return c_para_tree_ctrl::item_data(selected ? selected->parent() : nullptr);
}

void c_view_routing_tree::print() {
  // A tree still being built would give an incomplete printout, so a started build is not enough.
  if (build_started() && !building())
    print_through_list([this] { return print_table{print_columns(), print_rows()}; });
}
