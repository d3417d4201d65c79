/*
 * Adds remembered image indexes and delayed context commands to the parameter tree base. A command
 * only starts its timer; on_timer later finds the matching entry in m_edits and runs its edit. The
 * build timer takes the same route once, asking the derived class for its slices and handing them
 * to the base, which also gets the timers not handled here.
 */
#include "plugin/views/c_view_para_routing_tree.h"

#include "platform/gui/command_manager.h"
#include "plugin/views/c_tree_images.h"


namespace {

constexpr int ImageRole = Qt::UserRole + 2;

} // namespace

c_view_para_routing_tree::c_view_para_routing_tree(std::string_view key, para_tree_kind kind, unsigned build_timer,
                                                   const std::vector<int>& icon_ids)
    : c_view_para_tree(key, new c_para_tree_ctrl(kind, nullptr), {build_timer, BuildDelay}),
      m_build_timer(build_timer) {
  set_images(c_tree_images::load_icons(icon_ids));
}

int c_view_para_routing_tree::image_of(const QTreeWidgetItem* item) {
  // An item that never got an index gives 0, because an empty QVariant converts to 0. Items
  // inserted straight through the sink are in that state, so use add_item where the index matters.
  return item ? item->data(0, ImageRole).toInt() : -1;
}

QTreeWidgetItem* c_view_para_routing_tree::add_item(QTreeWidgetItem* parent, const std::string& text, int image,
                                                    uint32_t data) {
  auto* item = static_cast<QTreeWidgetItem*>(sink().insert(parent, text, image, int32_t(data)));
  item->setData(0, ImageRole, image);
  return item;
}

void c_view_para_routing_tree::show(QTreeWidgetItem& item, const std::string& text, int image) {
  show_item(item, text, image);
  item.setData(0, ImageRole, image);
}

void c_view_para_routing_tree::show_now(QTreeWidgetItem& item, const std::string& text, int image) {
  show(item, text, image);
  // Paints before returning instead of waiting for the event loop.
  tree().viewport()->repaint();
}

void c_view_para_routing_tree::on_delayed_command(unsigned id, unsigned timer, std::function<void()> edit,
                                                  std::function<bool()> allowed) {
  // Entries are found by timer id and the first match wins, so each command needs a timer of its
  // own.
  m_edits.push_back({timer, std::move(edit)});
  on_command(
      id, [this, timer] { timers().set(timer, CommandDelay); },
      [allowed = std::move(allowed)](zov::gui::CommandUi& ui) { ui.enable(allowed()); });
}

void c_view_para_routing_tree::on_timer(unsigned id) {
  if (id == m_build_timer) {
    timers().kill(m_build_timer);
    start_build(build_slices());
    m_build_started = true;
    return;
  }
  for (const delayed_edit& edit : m_edits)
    if (edit.timer == id) {
      // Stopped before the edit runs: a modal dialog in the edit has its own event loop, in which
      // a running timer could start the edit again.
      timers().kill(id);
      edit.edit();
      return;
    }
  c_view_para_tree::on_timer(id);
}
