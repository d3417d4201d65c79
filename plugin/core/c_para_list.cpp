/*
 * Turns rows of parameter number and element into text cells, and opens the edit dialog for a row.
 * Reading and editing both address the relay through an accessor that gets its set and element
 * first. A fill passes its rows in order to the single-row reader, whose answer decides whether
 * the device is asked again for the rows after it. The small functions that work out set numbers
 * and selectors keep no state and touch no device, so a window can call them at any time.
 */
#include "plugin/core/c_para_list.h"

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/host_progress.h"

#include <algorithm>
#include <utility>

namespace {

// A bound far above any relay's control times, so a damaged count cannot make a huge list.
constexpr int32_t most_control_times = 64;

// Set and element are chosen before the accessor is handed out, so description, cell texts and
// edit dialog all refer to the same value.
c_parameter accessor_of(const para_group_entry& row, uint16_t selector) {
  c_parameter parameter(static_cast<uint32_t>(row.parameter));
  parameter.select_set(selector);
  parameter.select_index(row.element);
  return parameter;
}

// After a description that could not be read: whether the device answered at all (it may
// only refuse this parameter).
bool device_answers(const para_group_entry& row, uint16_t selector) {
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  if (!client)
    return false;
  int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
  uint16_t factor = 0;
  // The values received here are dropped; the call is made for its result code.
  const int32_t result =
      client->read_parameter_info(row.parameter, selector, row.element, &valid, &type, &value, &minimum, &maximum, &factor);
  // A refusal of this one parameter has another result code and so counts as an answer, which lets
  // a fill go on to the next row.
  return result != rpc_result::no_answer && result != rpc_result::busy;
}

int read_cell(c_parameter& parameter, para_column column, std::string& text) {
  switch (column) {
  case para_column::name:
    return parameter.get_name_text(text);
  case para_column::minimum:
    return parameter.get_min_unit_text(text);
  case para_column::value:
    return parameter.get_value_unit_text(text);
  case para_column::maximum:
    return parameter.get_max_unit_text(text);
  }
  // Reached for a value outside the enumeration; 0 counts as unreadable, so the cell keeps its
  // unreadable text.
  return 0;
}

} // namespace

std::vector<para_group_entry> control_time_rows(int32_t count) {
  // A count of -3 becomes 0 and gives no rows; 1000 becomes 64.
  count = std::clamp(count, int32_t{0}, most_control_times);
  std::vector<para_group_entry> rows;
  for (int32_t time = 1; time <= count; ++time) {
    for (int32_t parameter : control_time_parameters)
      rows.push_back({static_cast<uint16_t>(time), parameter});
    if (time < count)
      rows.push_back({0, 0});
  }
  return rows;
}

uint16_t module_mode_selector(bool module_in_parameter_mode) { return module_in_parameter_mode ? 0 : 1; }

int32_t group_list_set_number(int32_t tree_mode, int32_t set_number, int32_t group_set,
                              bool module_in_parameter_mode) {
  if (tree_mode == 1)
    return 1;
  if (tree_mode >= 2 && tree_mode <= 5)
    return tree_mode - 1;
  // In parameter mode, modes 0 and 6 fall through to the number the list already has. Outside it,
  // a group of set 3 gives 3 and one of set 0 gives 1.
  if ((tree_mode == 0 || tree_mode == 6) && !module_in_parameter_mode)
    return group_set == 0 ? 1 : group_set;
  return set_number;
}

// The relay reads a protection parameter of "set 0" from protection set 1, whichever set its
// edit session holds; the session's changes are in the working copy of the set the list
// shows, so a list that names a set reads that set, in parameter mode too.
uint16_t group_list_read_selector(int32_t set_number, bool host_in_parameter_mode, bool offline) {
  if (set_number >= 1 && set_number <= 4)
    return static_cast<uint16_t>(set_number);
  return (!host_in_parameter_mode || offline) ? static_cast<uint16_t>(set_number) : 0;
}

c_para_list_reader::c_para_list_reader(std::vector<para_column> columns, std::string unreadable)
    : m_columns(std::move(columns)), m_unreadable(std::move(unreadable)) {}

para_list_cells c_para_list_reader::unread_row(const para_group_entry& row) const {
  if (row.parameter == 0)
    return {};
  return para_list_cells(m_columns.size(), m_unreadable);
}

bool c_para_list_reader::read_row(const para_group_entry& row, uint16_t selector, para_list_cells& cells) const {
  // All cells start with the unreadable text and are replaced one by one, so a column that fails
  // does not spoil its neighbours.
  cells = unread_row(row);
  if (row.parameter == 0)
    return true;
  // Held over the description and all cells of the row, so they are read as one run.
  const c_comm_lock lock;
  c_parameter parameter = accessor_of(row, selector);
  if (!parameter.read_info())
    return device_answers(row, selector);
  for (std::size_t column = 0; column < m_columns.size(); ++column) {
    std::string text;
    if (read_cell(parameter, m_columns[column], text))
      cells[column] = std::move(text);
  }
  return true;
}

para_list_fill c_para_list_reader::read_all(std::span<const para_group_entry> rows, uint16_t selector,
                                            int progress_rows) const {
  const c_exe_wait_cursor waiting;
  para_list_fill fill;
  if (!c_exe_interface_holder::get_interface_v01())
    return fill;
  fill.host = true;
  progress_rows = std::max(progress_rows, 1);
  // Rounded up so that a last, shorter step counts too: 10 rows in steps of 4 give 3 steps, shown
  // as 0, 33 and 66 before rows 0, 4 and 8. No rows give 0 steps, but then the loop with the
  // division does not run.
  const int steps = (static_cast<int>(rows.size()) + progress_rows - 1) / progress_rows;
  set_host_progress(0);
  bool answering = true;
  for (std::size_t at = 0; at < rows.size(); ++at) {
    const int row = static_cast<int>(at);
    if (row % progress_rows == 0)
      set_host_progress(row / progress_rows * 100 / steps);
    para_list_cells cells;
    // The first row without an answer turns this off for the rest of the fill, so a silent device
    // is not waited for again on each later row.
    if (answering)
      answering = read_row(rows[at], selector, cells);
    else
      cells = unread_row(rows[at]);
    fill.rows.push_back(std::move(cells));
  }
  set_host_progress(0);
  // A list without rows counts as complete.
  fill.complete = answering;
  return fill;
}

int edit_para_row(const para_group_entry& row, uint16_t selector) {
  if (row.parameter == 0)
    return 0;
  c_parameter parameter = accessor_of(row, selector);
  return parameter.edit();
}

int edit_group_row(const para_group_entry& row, uint16_t selector) {
  // The session has to be begun before the dialog opens, since the edit is written with the same
  // selector.
  if (plugin_state().offline == 1) {
    int32_t ok = 0;
    if (dt_rpc_kuv* client = c_exe_interface_holder::device_client())
      client->begin_edit(selector, plugin_ids::SessionUser, &ok);
  }
  return edit_para_row(row, selector);
}
