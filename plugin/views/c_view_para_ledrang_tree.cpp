/*
 * Builds a tree of the LEDs and their slots and edits what lies behind the selected item.
 * build_slices returns small steps that share the root item, and add_led fills in one LED per
 * step. The delayed commands and on_tree_operation end in the same two methods, edit_routing and
 * edit_acknowledgement. The LED's number is in its item data, a slot's number is its place under
 * the LED, and the image records the slot's kind, which print relies on.
 */
#include "plugin/views/c_view_para_ledrang_tree.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/document.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_dlg_led.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/view_keys.h"

namespace {

using namespace led_routing;

constexpr int RootImage = 0, LedImage = 1;
constexpr const char* unreadable = "-?-";

std::string acknowledgement_text() { return read_acknowledgement(parameter_view_set()).text; }

} // namespace

c_view_para_ledrang_tree::c_view_para_ledrang_tree()
    : c_view_para_routing_tree(view_key::para_ledrang_tree, para_tree_kind::ledrang, BuildTimer,
                               {815, 813, 819, 817, 821, 823}) {
  // The last function decides whether the command is offered. With a slot selected the parent's
  // data is the LED's number; with an LED selected it is the root's 0.
  on_delayed_command(RoutingCommand, RoutingTimer, [this] { edit_routing(); }, [this] {
    const QTreeWidgetItem* selected = tree().currentItem();
    return parameter_editing_allowed() && selected && selected->parent() &&
           is_changeable(int(c_para_tree_ctrl::item_data(selected->parent())));
  });
  on_delayed_command(AcknowledgementCommand, AcknowledgementTimer, [this] { edit_acknowledgement(); },
                     [] { return parameter_editing_allowed(); });
}

c_view_para_ledrang_tree::~c_view_para_ledrang_tree() { c_sort_tab::free_function_names(); }

int c_view_para_ledrang_tree::slot_image(int kind) {
  return kind == input ? InputImage : kind == message ? MessageImage : UnusedImage;
}

std::vector<c_sliced_build::slice> c_view_para_ledrang_tree::build_slices() {
  if (!c_exe_interface_holder::get_interface_v01())
    return {};
  // The slices run after this method has returned, so each holds a copy of the shared pointer
  // instead of a reference to a local. The first slice stores the root in it and the LED slices
  // read it, so the order of the slices must stay.
  auto root = std::make_shared<QTreeWidgetItem*>(nullptr);
  std::vector<c_sliced_build::slice> slices{[this, root] {
    const c_res_scope resources;
    set_host_progress(0);
    *root = add_item(nullptr, zov::load_string(plugin_ids::text::LedRouting), RootImage, 0);
  }};
  for (int led = 1; led <= led_count; ++led)
    slices.push_back([this, root, led] {
      const c_res_scope resources;
      add_led(*root, led);
      (*root)->setExpanded(true);
      // Percent in whole numbers: LED 3 of 11 gives 300 / 11 = 27, LED 11 gives 100.
      set_host_progress(led * 100 / led_count);
    });
  slices.push_back([] { set_host_progress(100); });
  return slices;
}

void c_view_para_ledrang_tree::add_led(QTreeWidgetItem* root, int led) {
  QTreeWidgetItem* item = add_item(root, led_label(led, acknowledgement_text()), LedImage, uint32_t(led));
  for (int slot = 1; slot <= slot_count; ++slot) {
    const std::optional<led_slot> read = m_routing.read_slot(led, slot);
    // A slot that can't be read counts as unused for its image and shows "-?-". It still gets an
    // item, because edit_routing counts the items to find the slot.
    const int kind = read ? read->kind : unused;
    add_item(item, read && read->text ? *read->text : unreadable, slot_image(kind), SlotData);
  }
}

void c_view_para_ledrang_tree::on_tree_operation(int operation) {
  if (!parameter_editing_allowed())
    return;
  if (operation == 1)
    edit_routing();
  else if (operation == 2)
    edit_acknowledgement();
}

void c_view_para_ledrang_tree::edit_routing() {
  const c_res_scope resources;
  QTreeWidgetItem* selected = tree().currentItem();
  QTreeWidgetItem* parent = selected ? selected->parent() : nullptr;
  // SlotData, 12, follows the last LED number, 11, so the data tells a slot from an LED. A
  // selected LED has the root as its parent and is turned away by this check.
  if (!parent || c_para_tree_ctrl::item_data(selected) != SlotData)
    return;
  const int led = int(c_para_tree_ctrl::item_data(parent));
  // Slot items all carry the same data, so the place gives the number: the third child is slot 3.
  const int slot = parent->indexOfChild(selected) + 1;
  if (!is_led(led) || !parameter_editing_allowed())
    return;
  const std::optional<led_slot> read = m_routing.read_slot(led, slot);
  if (!read)
    return;
  // An unused slot opens with the kind last chosen in this view and the first function. Functions
  // count from 1 and dialog positions from 0, so function 5 is preset as position 4.
  const int preset_choice = read->kind == unused ? m_remembered_kind : read->kind;
  const int preset_position = read->kind == unused ? 0 : read->function - 1;
  c_dlg_led_alloc dialog;
  dialog.offer_held_by(choice_target{function_parameter(led), static_cast<uint16_t>(slot)});
  dialog.set_choice(preset_choice);
  dialog.set_position(preset_position);
  if (dialog.do_modal() != zov::IdOk)
    return;
  const int chosen = dialog.choice();
  const int position = dialog.position();
  // Kept even when nothing is written below. An "unused" choice is remembered as input, so the
  // next unused slot never opens on "unused".
  m_remembered_kind = chosen == unused ? input : chosen;
  // A slot that was not used takes what the dialog shows, its preset too.
  if (chosen == read->kind && position + 1 == read->function)
    return;
  // The item takes the kind and text that the write returns and not the dialog's values. Without a
  // result it stays as it was.
  if (const std::optional<led_slot> written = m_routing.write_routing(led, slot, chosen, position + 1))
    show_now(*selected, written->kind == unused ? std::string() : written->text.value_or(unreadable),
             slot_image(written->kind));
}

void c_view_para_ledrang_tree::edit_acknowledgement() {
  const c_res_scope resources;
  QTreeWidgetItem* selected = tree().currentItem();
  const int led = int(c_para_tree_ctrl::item_data(selected));
  // One mode for all LEDs: LED 1, whose routing is fixed, opens it as every other LED does.
  if (!selected || !is_led(led) || !parameter_editing_allowed())
    return;
  const acknowledgement read = read_acknowledgement(parameter_view_set());
  c_dlg_led_funktion dialog;
  dialog.set_value(read.value);
  if (dialog.do_modal() != zov::IdOk || dialog.value() == read.value)
    return;
  if (write_acknowledgement(dialog.value()))
    show_acknowledgement();
}

// The relay holds one acknowledgement mode for all LEDs: every LED's label shows it.
void c_view_para_ledrang_tree::show_acknowledgement() {
  // Read after the write and once for the whole loop, so every label gets the same text.
  const std::string text = acknowledgement_text();
  // An LED whose slice has not run yet has no item and is passed over; add_led reads the text
  // itself when its turn comes.
  for (int led = 1; led <= led_count; ++led)
    if (QTreeWidgetItem* item = led_item(led))
      show(*item, led_label(led, text), LedImage);
  tree().viewport()->repaint();
}

QTreeWidgetItem* c_view_para_ledrang_tree::led_item(int led) const {
  QTreeWidgetItem* root = tree().topLevelItem(0);
  // The LEDs are the root's children in ascending order, LED 1 as child 0. For an index without a
  // child Qt returns null, which the callers check.
  return root ? root->child(led - 1) : nullptr;
}

void c_view_para_ledrang_tree::print() {
  const zov::gui::Document* doc = document();
  if (!doc)
    return;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  {
    const c_res_scope resources;
    columns = {zov::load_string(plugin_ids::text::NumberColumn), zov::load_string(plugin_ids::text::FunctionColumn), zov::load_string(plugin_ids::text::RoutingColumn),
               zov::load_string(plugin_ids::text::AcknowledgeColumn)};
    const std::string function = zov::load_string(plugin_ids::text::FunctionColumn);
    const std::string acknowledgement = acknowledgement_text();
    for (int led = 1; led <= led_count; ++led) {
      rows.push_back({led_name(led), "", "", acknowledgement});
      const QTreeWidgetItem* item = led_item(led);
      // Only slots whose image stands for an input or a message get a row, and they keep their own
      // numbers: with slots 1 and 3 routed the rows say 1 and 3. An LED without an item still gets
      // its name row.
      for (int slot = 0; item && slot < item->childCount(); ++slot) {
        const QTreeWidgetItem* child = item->child(slot);
        const int image = image_of(child);
        if (image == InputImage || image == MessageImage)
          rows.push_back({function + " " + std::to_string(slot + 1),
                          zov::load_string(image == InputImage ? plugin_ids::text::InputChoice : plugin_ids::text::OutputChoice),
                          child->text(0).toStdString()});
      }
      rows.push_back({});
    }
  }
  print_through_list_output(columns, rows, doc->title());
}
