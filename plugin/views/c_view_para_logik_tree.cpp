/*
 * Builds a tree of the logic functions with their inputs and edits the common switch, a single
 * input or a function's settings from it. The first slice adds the root and each later one a
 * function through add_function; commands and double clicks lead to edit_active, edit_input and
 * edit_function. A function's item data is its number, an input's number is its place under the
 * function, and the images record whether the switch is on and an input assigned. Direct reads and
 * writes of the switch, times, modes and assignments run under c_comm_lock.
 */
#include "plugin/views/c_view_para_logik_tree.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/document.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/led_routing.h"
#include "plugin/core/logic_tree.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_dlg_logik.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/view_keys.h"

#include <memory>

namespace {


// The relay's switch, read afresh.
int read_active() {
  const c_comm_lock lock;
  c_logik_funktion reader;
  // Starts at 0, so the switch counts as off unless get_active sets another value.
  int active = 0;
  reader.get_active(active);
  return active;
}

// edit_function goes by this range alone, so the data of the root and of the inputs has to lie
// outside it.
bool is_function(uint32_t data) { return data >= 1 && data <= uint32_t(c_logik_funktion::function_count); }

// The time stage and driven function of function n, as both function dialogs take them.
void preset_function(c_logik_funktion& logic, int n, c_dlg_logik_funktion& dialog) {
  // Takes no lock itself; both calls in edit_function are made with a c_comm_lock held.
  dialog.function = n;
  logic.get_time(1, n, dialog.t1, dialog.t1_maximum, dialog.t1_minimum, &dialog.t1_decimals);
  logic.get_time(2, n, dialog.t2, dialog.t2_maximum, dialog.t2_minimum, &dialog.t2_decimals);
  std::string driven;
  // Assignments count from 1 and dialog positions from 0: assignment 4 becomes position 3.
  // edit_function adds the 1 again when it writes.
  dialog.input_position = logic.get_assignment(n, driven) - 1;
}

} // namespace

c_view_para_logik_tree::c_view_para_logik_tree()
    : c_view_para_routing_tree(view_key::para_logik_tree, para_tree_kind::logik, BuildTimer,
                               {918, 948, 920, 819, 821, 823}) {
  // The switch and the functions are offered in every mode, because outside the parameter mode
  // their dialogs only show the values. The input dialog has no such form, so its command depends
  // on the mode.
  on_delayed_command(ActiveCommand, ActiveTimer, [this] { edit_active(); }, [] { return true; });
  on_delayed_command(InputCommand, InputTimer, [this] { edit_input(); }, [] { return parameter_editing_allowed(); });
  on_delayed_command(FunctionCommand, FunctionTimer, [this] { edit_function(); }, [] { return true; });
}

c_view_para_logik_tree::~c_view_para_logik_tree() { c_sort_tab::free_function_names(); }

int c_view_para_logik_tree::active_image(int active) { return active != 0 ? ActiveImage : InactiveImage; }

std::vector<c_sliced_build::slice> c_view_para_logik_tree::build_slices() {
  // Shared by the slices, which run after this method has returned: the first one stores the root
  // here, and the function slices hang their items under it.
  auto root = std::make_shared<QTreeWidgetItem*>(nullptr);
  std::vector<c_sliced_build::slice> slices{[this, root] {
    const c_res_scope resources;
    *root = add_item(nullptr, zov::load_string(plugin_ids::text::Logic), active_image(read_active()), logic_tree::root_data);
    if (c_exe_interface_holder::get_interface_v01())
      set_host_progress(0);
  }};
  // Without the host's interface the tree consists of the root alone, with the image of the
  // switch.
  if (!c_exe_interface_holder::get_interface_v01())
    return slices;
  for (int n = 1; n <= c_logik_funktion::function_count; ++n)
    slices.push_back([this, root, n] {
      const c_res_scope resources;
      add_function(*root, n);
      (*root)->setExpanded(true);
      set_host_progress(n * 100 / c_logik_funktion::function_count);
    });
  slices.push_back([] { set_host_progress(100); });
  return slices;
}

void c_view_para_logik_tree::add_function(QTreeWidgetItem* root, int n) {
  const c_exe_wait_cursor wait;
  QTreeWidgetItem* function = add_item(root, zov::load_string(plugin_ids::text::LogicFunction) + "  " + std::to_string(n),
                                       FunctionImage, uint32_t(n));
  // All inputs are added as unassigned first, so their number and order are fixed however far the
  // reading gets. With two inputs assigned, the third read ends the loop and the rest keep the
  // unassigned text without being read.
  std::vector<QTreeWidgetItem*> inputs;
  for (int t = 1; t <= c_logik_funktion::term_count; ++t)
    inputs.push_back(add_item(function, logic_tree::unassigned_text, UnassignedImage, logic_tree::input_data));
  for (int t = 1; t <= c_logik_funktion::term_count; ++t) {
    const logic_tree::input_line line = logic_tree::read_input_line(m_logic, n, t);
    if (!line.assigned)
      break;
    show(*inputs[std::size_t(t - 1)], line.text, AssignedImage);
  }
}

void c_view_para_logik_tree::on_tree_operation(int operation) {
  switch (operation) {
  case 1:
    edit_active();
    break;
  case 2:
    if (parameter_editing_allowed())
      edit_input();
    break;
  case 3:
    edit_function();
    break;
  default:
    break;
  }
}

void c_view_para_logik_tree::edit_active() {
  const c_res_scope resources;
  const int active = read_active();
  const bool editable = parameter_editing_allowed();
  c_dlg_logik_onoff dialog;
  dialog.set_choice(active);
  dialog.set_editable(editable);
  // Outside the parameter mode OK closes the dialog without a write. The same holds for an
  // unchanged choice and for a negative one.
  if (dialog.do_modal() != zov::IdOk || !editable || dialog.choice() == active || dialog.choice() < 0)
    return;
  {
    // The lock covers the write only and is released before read_active takes its own.
    const c_comm_lock lock;
    m_logic.set_active(dialog.choice());
  }
  // The image comes from a new read and not from the choice, so the root shows the state the relay
  // reports.
  if (QTreeWidgetItem* root = tree().topLevelItem(0))
    show_now(*root, root->text(0).toStdString(), active_image(read_active()));
}

void c_view_para_logik_tree::edit_input() {
  const c_res_scope resources;
  QTreeWidgetItem* selected = tree().currentItem();
  QTreeWidgetItem* function = selected ? selected->parent() : nullptr;
  if (!function || c_para_tree_ctrl::item_data(selected) != logic_tree::input_data ||
      !is_function(c_para_tree_ctrl::item_data(function)) || !parameter_editing_allowed())
    return;
  const int index = function->indexOfChild(selected);
  const QTreeWidgetItem* previous = index > 0 ? function->child(index - 1) : nullptr;
  // Whether an input may be edited depends on its number, on its own state and on that of the
  // input before it. Both states are taken from the images in the tree, without a read.
  if (!logic_tree::input_editable(index + 1, image_of(selected) == AssignedImage,
                                  image_of(previous) == AssignedImage))
    return;
  const int n = int(c_para_tree_ctrl::item_data(function));
  const int t = index + 1;
  const std::optional<logic_tree::input_preset> read = logic_tree::read_input(m_logic, n, t);
  if (!read)
    return;
  // Two states are kept apart: shown is what the dialog opens with, read->choice what was read. An
  // unassigned input is offered as assigned at position 0; the comparison after the dialog uses
  // shown, while write_input gets read->choice as the old state.
  logic_tree::input_choice shown = read->choice;
  if (!shown.assigned) {
    shown.assigned = 1;
    shown.position = 0;
  }
  const QTreeWidgetItem* next = function->child(index + 1);
  c_dlg_logik_eingabe dialog;
  dialog.offer_held_by(c_logik_funktion::input_target(n, t));
  dialog.position = shown.position;
  dialog.connector = read->connector;
  // The last input has no next item, which counts as not assigned.
  dialog.next_assigned = next && image_of(next) != UnassignedImage;
  dialog.choice = shown.assigned;
  dialog.and_or = shown.and_or;
  dialog.negation = shown.negation;
  if (dialog.do_modal() != zov::IdOk)
    return;
  const logic_tree::input_choice chosen{dialog.choice, dialog.position, dialog.and_or, dialog.negation};
  // What the dialog opened with is no change, also for an input that was not assigned.
  if (chosen == shown)
    return;
  const logic_tree::input_line line = logic_tree::write_input(m_logic, n, t, read->choice, chosen);
  // Text and image follow the line that write_input returns, so an input can also turn back to
  // unassigned here.
  show_now(*selected, line.text, line.assigned ? AssignedImage : UnassignedImage);
}

void c_view_para_logik_tree::edit_function() {
  const c_res_scope resources;
  const QTreeWidgetItem* selected = tree().currentItem();
  const uint32_t data = c_para_tree_ctrl::item_data(selected);
  if (!selected || !is_function(data))
    return;
  const int n = int(data);
  if (!parameter_editing_allowed()) {
    c_dlg_logik_funktion_eingabe_view dialog;
    std::string mode_text;
    {
      // The block releases the lock before do_modal, so it isn't held while the dialog stands
      // open. The edit branch below does the same.
      const c_comm_lock lock;
      preset_function(m_logic, n, dialog);
      dialog.mode = m_logic.get_mode(n, mode_text);
    }
    // The mode texts come in code page 1252 and are converted to UTF-8 for the dialog.
    dialog.mode_text = zov::cp1252_to_utf8(mode_text);
    dialog.do_modal();
    return;
  }
  c_dlg_logik_funktion_eingabe_edit2 dialog;
  dialog.offer_held_by(c_logik_funktion::assignment_target(n));
  std::string ignored;
  std::vector<std::string> modes;
  {
    const c_comm_lock lock;
    preset_function(m_logic, n, dialog);
    dialog.mode = m_logic.get_mode(n, ignored);
    m_logic.fill_mode_list(modes);
  }
  for (const std::string& text : modes)
    dialog.mode_texts.push_back(zov::cp1252_to_utf8(text));
  // The preset values are kept so that only changed ones are written: if t2 alone goes from 1.5 to
  // 2.0, set_time(2, n, 2.0) is the only write. The exact comparison relies on the dialog leaving
  // untouched times as they were.
  const double t1 = dialog.t1, t2 = dialog.t2;
  const int mode = dialog.mode;
  const int position = dialog.input_position;
  if (dialog.do_modal() != zov::IdOk)
    return;
  const c_comm_lock lock;
  if (dialog.t1 != t1)
    m_logic.set_time(1, n, dialog.t1);
  if (dialog.t2 != t2)
    m_logic.set_time(2, n, dialog.t2);
  // A negative mode is never written, even when it differs from the preset.
  if (dialog.mode != mode && dialog.mode >= 0)
    m_logic.set_mode(n, dialog.mode);
  if (dialog.input_position != position)
    m_logic.set_assignment(n, dialog.input_position + 1);
}

void c_view_para_logik_tree::print() {
  const zov::gui::Document* doc = document();
  if (!doc || !c_exe_interface_holder::get_interface_v01())
    return;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  {
    const c_exe_wait_cursor wait;
    const c_res_scope resources;
    set_host_progress(0);
    columns = logic_tree::print_columns();
    // The rows come from m_logic and not from the tree's items, so they don't depend on how far
    // the tree is built. print_rows is given set_host_progress to report its progress between the
    // 0 and the 100 set here.
    rows = logic_tree::print_rows(m_logic, set_host_progress);
    set_host_progress(100);
  }
  print_through_list_output(columns, rows, doc->title());
}
