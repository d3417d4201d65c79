/*
 * Shows a parameter group as a two-column list and lets the user edit one row at a time. The
 * constructor builds the widgets, on_initial_update fills the set line and settles the set number,
 * and the fill timer then has fill_list read the values. A double click leads through
 * edit_selected to the edit and back to fill_list for that row. Reading and editing both take
 * their source from read_selector, worked out anew on each call from m_set_number, the host's mode
 * and the offline state.
 */
#include "plugin/views/c_view_allg_para.h"

#include "common/list/visual_list_ctrl.h"
#include "interfaces/c_exe_interface.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_para_list.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/c_doc_allg_para.h"
#include "plugin/views/c_tree_images.h"
#include "plugin/views/para_list_parts.h"
#include "plugin/views/view_keys.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>
#include <span>
#include <string>

namespace {

constexpr int GeneralColumnWidth = 200; // pixels, both columns
// The pictures of the system set and of protection sets 1 to 4.
constexpr int SetIcons[] = {965, 955, 953, 951, 949};

// Without a device module the answer is false, the same as for a mode flag of 0.
bool module_in_parameter_mode() {
  c_dll_module* module = device_module();
  return module && module->get_mode_flag() != 0;
}

// Built on first use and shared by the views of this class. The column order must match
// insert_columns: name in column 0, value in column 1.
const c_para_list_reader& group_reader() {
  static const c_para_list_reader reader({para_column::name, para_column::value}, plugin_ids::fixed_text::Unreadable);
  return reader;
}

} // namespace

// No key of its own: settings_key gives that of the group the view shows.
c_view_allg_para::c_view_allg_para()
    : c_form_view(view_key::none, {FillTimer, FillDelay}), m_list(new TVisualListCtrl(this)),
      m_set_name(nullptr), m_set_number(module_mode_selector(module_in_parameter_mode())) {
  // Qt's parent chain owns these widgets, the labels through the frame and the frame through the
  // view, so the raw pointers need no delete.
  auto* frame = new QGroupBox(this);
  zov::gui::set_control_id(frame, SetFrameControl);
  auto* set_line = new QHBoxLayout(frame);
  // The loop index is the set number and runs through three parallel arrays: set 2 gets control
  // 980 and icon 953.
  for (int set = 0; set < 5; ++set) {
    m_set_pictures[set] = new QLabel(frame);
    zov::gui::set_control_id(m_set_pictures[set], SetPictureControls[set]);
    m_set_pictures[set]->setPixmap(c_tree_images::load_icon(SetIcons[set]).pixmap(c_tree_images::Size, c_tree_images::Size));
    // The pictures stay hidden until show_set_picture chooses one, so a view without a group shows
    // none.
    m_set_pictures[set]->hide();
    set_line->addWidget(m_set_pictures[set]);
  }
  m_set_name = new QLabel(frame);
  zov::gui::set_control_id(m_set_name, SetNameControl);
  set_line->addWidget(m_set_name, 1);

  zov::gui::set_control_id(m_list, ListControl);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_banners = std::make_unique<c_mode_banners>(this, *layout); // along the top edge, the view's width
  layout->addWidget(frame);     // follows the view's width, keeps its height
  layout->addWidget(m_list, 1); // stretches with the view's width and height
  set_settings_list(m_list);
  on_list_edit(*m_list, list_edit_keys::double_click, [this] { edit_selected(); });
}

// Defined here because the unique_ptr member needs c_mode_banners as a complete type, and the
// header only declares it.
c_view_allg_para::~c_view_allg_para() = default;

const c_para_tree_item* c_view_allg_para::group() const {
  auto* doc = dynamic_cast<c_doc_allg_para*>(document());
  return doc ? doc->get_group() : nullptr;
}

// Numbers outside 1 to 4 give the system set's name. Set 2 gives the protection set text, two
// spaces and "2".
std::string c_view_allg_para::set_name_text(int32_t set) {
  if (set >= 1 && set <= 4)
    return zov::load_string(plugin_ids::text::ProtectionSet) + "  " + std::to_string(set);
  return zov::load_string(plugin_ids::text::SystemParameterSet);
}

void c_view_allg_para::print() {
  const zov::gui::Document* doc = document();
  if (!doc)
    return;
  const c_para_tree_item* shown = group();
  // Without a group the sheet carries the name of set 0, the system set.
  const std::string sheet = doc->title() + " : " + set_name_text(shown ? shown->set : 0);
  print_through_list_output(*m_list, doc->title(), sheet);
}

std::string c_view_allg_para::settings_key() const {
  const c_para_tree_item* shown = group();
  return shown ? view_settings_key(shown->key) : std::string();
}

void c_view_allg_para::insert_columns(TVisualListCtrl& list) {
  if (!group())
    return;
  list.InsertColumn(0, zov::gui::text(plugin_ids::text::ParameterColumn), LVCFMT_LEFT,
                    GeneralColumnWidth);
  list.InsertColumn(1, zov::gui::text(plugin_ids::text::ValueColumn), LVCFMT_LEFT,
                    GeneralColumnWidth);
  list.DrawVerticalGrid(1);
}

void c_view_allg_para::show_set_picture(int32_t set) {
  for (QLabel* picture : m_set_pictures)
    picture->hide();
  // Set 0 is allowed because picture 0 belongs to the system set. Another number outside the range
  // leaves the pictures hidden.
  if (set >= 0 && set <= 4)
    m_set_pictures[set]->show();
  m_banners->show_for(plugin_state().offline);
}

void c_view_allg_para::on_initial_update() {
  c_form_view::on_initial_update();
  const c_para_tree_item* shown = group();
  if (!shown) {
    // Stops the fill timer handed to the base class in the constructor, as there is nothing to
    // read.
    timers().kill(FillTimer);
    return;
  }
  // Stands before the text lookups below and lasts to the end of the method, so they run within
  // this scope.
  const c_res_scope resources;
  m_list->setAccessibleName(zov::gui::to_qstring(shown->caption));
  const QString set_name = zov::gui::to_qstring(set_name_text(shown->set));
  m_set_name->setText(set_name);
  m_set_name->parentWidget()->setAccessibleName(set_name); // the set line's frame
  for (QLabel* picture : m_set_pictures)
    picture->setAccessibleName(set_name);
  show_set_picture(shown->set);
  // The number chosen in the constructor goes in as the old value and is replaced. This has to
  // happen before the first fill, whose selector depends on it.
  m_set_number = group_list_set_number(plugin_state().tree_mode, m_set_number, shown->set, module_in_parameter_mode());
}

void c_view_allg_para::on_timer(unsigned id) {
  if (id != FillTimer)
    return;
  // Stopping comes before the fill, because an incomplete fill starts the same timer again and a
  // later kill would cancel that retry.
  timers().kill(FillTimer);
  fill_list(-1);
}

uint16_t c_view_allg_para::read_selector() const {
  c_exe_interface_v01* host = c_exe_interface_holder::get_interface_v01();
  // A missing host counts as not being in parameter mode.
  return group_list_read_selector(m_set_number, host && host->is_parameter_mode(), plugin_state().offline == 1);
}

// A fill that the device did not answer to the end is tried again after a while.
void c_view_allg_para::fill_list(int row) {
  const c_para_tree_item* shown = group();
  // A row equal to the entry count is refused, while -1 passes and stands for the whole group.
  if (!shown || row >= int(shown->entries.size()))
    return;
  std::span<const para_group_entry> rows = shown->entries;
  if (row >= 0)
    rows = rows.subspan(std::size_t(row), 1);
  // For row 3 of 8 the span holds that one entry, so the result has a single row and its front
  // belongs to list row 3.
  const para_list_fill fill = group_reader().read_all(rows, read_selector(), 1);
  // Without a host the list keeps what it shows, and no retry is started.
  if (!fill.host)
    return;
  if (row >= 0)
    show_para_row(*m_list, row, fill.rows.front());
  else
    show_para_rows(*m_list, fill.rows);
  // The retry goes through on_timer and so reads the whole group, even when a single row was asked
  // for. It repeats until a fill is complete or finds no host.
  if (!fill.complete)
    timers().set(FillTimer, RetryDelay);
}

void c_view_allg_para::edit_selected() {
  c_exe_interface_v01* host = c_exe_interface_holder::get_interface_v01();
  // Editing needs the host, its parameter mode and its connection object together; without one of
  // them the double click has no effect.
  if (!host || !host->is_parameter_mode() || !host->get_rpc_kuv())
    return;
  const std::optional<int> row = acted_list_row(*m_list);
  const c_para_tree_item* shown = group();
  // The row comes from the list widget, so it is checked against the group's entries before it is
  // used as an index.
  if (!row || !shown || *row >= int(shown->entries.size()))
    return;
  const para_group_entry& entry = shown->entries[std::size_t(*row)];
  const uint16_t selector = read_selector();
  // The row is read again from its source instead of being given the entered value, and the other
  // rows stay untouched.
  if (edit_group_row(entry, selector))
    fill_list(*row);
  // Runs whether or not the edit returned true.
  c_parameter::note_tree_change(entry.parameter);
}
