/*
 * Shows one fault record in two steps: on_initial_update fixes the record number and fills the
 * heading, then a timer started through the base form fills the list of values. Both steps share
 * m_record, which only show_heading sets, so the heading must come first. Printing takes its
 * heading from the labels and its rows from the list, without asking the device again.
 */
#include "plugin/views/c_view_stoerfall_data.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/fault_record_reads.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/view_columns.h"
#include "plugin/views/view_keys.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {

// The order fixes the column numbers: show_values puts the name into column 0 by inserting the row
// and the value into column 1.
constexpr std::array<view_column, 2> value_columns = {{
    {plugin_ids::text::NameColumn, LVCFMT_RIGHT, 150},
    {plugin_ids::text::ServiceValueColumn, LVCFMT_RIGHT, 150},
}};

} // namespace

c_view_stoerfall_data::c_view_stoerfall_data()
    : c_form_view(view_key::faultrec_data, {ValuesTimer, ValuesDelayMs}), m_values(new QGroupBox(this)) {
  auto* layout = new QVBoxLayout(this);
  for (std::size_t line = 0; line < m_heading.size(); ++line) {
    m_heading[line] = new QLabel(this);
    zov::gui::set_control_id(m_heading[line], HeadingControls[line]);
    layout->addWidget(m_heading[line]); // follows the width
  }
  zov::gui::set_control_id(m_values, ValuesGroup);
  m_list = new TVisualListCtrl(m_values);
  zov::gui::set_control_id(m_list, ListControl);
  auto* values = new QVBoxLayout(m_values);
  values->addWidget(m_list);
  layout->addWidget(m_values, 1); // follows width and height
  set_settings_list(m_list);
}

// Reads the label, not the record, so a line that kept its earlier text is returned as shown. An
// index of 5 or more gives an empty string.
std::string c_view_stoerfall_data::heading_line(std::size_t index) const {
  return index < m_heading.size() ? zov::gui::to_utf8(m_heading[index]->text()) : std::string();
}

void c_view_stoerfall_data::insert_columns(TVisualListCtrl& list) { insert_view_columns(list, value_columns); }

void c_view_stoerfall_data::on_initial_update() {
  c_form_view::on_initial_update();
  if (const zov::gui::Document* doc = document())
    m_list->setAccessibleName(zov::gui::to_qstring(doc->title()));
  show_heading();
}

void c_view_stoerfall_data::show_heading() {
  const c_dll_module* module = device_module();
  if (!module)
    return;
  // Kept before the heading is read: when that read fails, show_values still asks for this record.
  // Without a module the number stays 0.
  m_record = module->get_fault_record_number();
  const std::optional<fault_record_heading> heading = read_fault_heading(m_record);
  if (!heading)
    return;
  const std::array<const std::string*, 5> lines = {&heading->fault_number, &heading->date, &heading->time,
                                                   &heading->module, &heading->code};
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (lines[line]->empty())
      continue; // a time stamp that does not convert keeps the form's lines
    const QString text = zov::gui::to_qstring(*lines[line]);
    m_heading[line]->setText(text);
    m_heading[line]->setAccessibleName(text);
  }
  const QString group = zov::gui::text(plugin_ids::text::ValuesGroup);
  m_values->setTitle(group);
  m_values->setAccessibleName(group);
}

void c_view_stoerfall_data::on_timer(unsigned id) {
  if (id != ValuesTimer)
    return;
  // One showing is enough; later calls of show_values have to come from elsewhere.
  timers().kill(id);
  show_values();
}

void c_view_stoerfall_data::show_values() {
  const c_exe_wait_cursor wait;
  // Cleared before the module is checked, so without a device the list ends up empty instead of
  // keeping old rows.
  m_list->DeleteAllItems();
  if (!device_module())
    return;
  for (const fault_value_row& value : read_fault_values(m_record)) {
    // Each row goes where the list puts it: values without a name leave no gap.
    const int row = m_list->InsertItem(m_list->GetItemCount(), zov::gui::to_qstring(value.name));
    m_list->SetItemText(row, 1, zov::gui::to_qstring(value.value));
  }
}

void c_view_stoerfall_data::print() {
  const zov::gui::Document* doc = document();
  if (!doc)
    return;
  std::vector<std::string> lines;
  // All five lines go along, empty ones too, so each keeps its position in the printed heading.
  for (std::size_t line = 0; line < m_heading.size(); ++line)
    lines.push_back(heading_line(line));
  print_through_list_output(*m_list, doc->title(), lines);
}
