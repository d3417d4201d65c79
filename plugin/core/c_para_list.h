#pragma once
// c_para_list: what the parameter list windows read, without Qt. A list is a run of rows, each
// naming a parameter and its element (para_group_entry; parameter 0 is a separator row): the
// group windows take the rows of their group node, the control-time window makes its rows
// with control_time_rows. The reader fills the cells of the chosen columns through parameter
// accessors, one row under one communication lock, with the host's wait cursor and progress.
//
// A device that stops answering (no answer, busy, or no device client) ends a fill at that
// row: the rows from there on keep their places with the unreadable text and the fill counts
// as incomplete, so the window tries again later. A parameter the device cannot read shows the
// unreadable text in its cells and the fill goes on.

#include "plugin/core/para_group_tables.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The parameters of one control time, each read with the control time's number (from 1) as
// its element.
inline constexpr std::array<int32_t, 3> control_time_parameters{239, 240, 241};

/// The rows of the control-time list: per control time its three parameters, then a separator
/// row except after the last one (5 control times give 19 rows). None for a count below 1.
std::vector<para_group_entry> control_time_rows(int32_t count);

// The sets a list reads from. The device reads a set's working copy, which its open edit
// session changes; set selector 0 names no protection set (the device reads set 1 then).

/// The set a list starts with: 0 while the device module is in parameter mode, else 1.
uint16_t module_mode_selector(bool module_in_parameter_mode);
/// The set number of a group list after its first showing, chosen by the mode of the last
/// program-tree fill: 1 gives 1; 2 to 5 give 1 to 4; 0 and 6 give the group's own set (1 for
/// the system set 0) unless the module is in parameter mode; any other mode keeps set_number.
int32_t group_list_set_number(int32_t tree_mode, int32_t set_number, int32_t group_set,
                              bool module_in_parameter_mode);
/// The set selector of a group list's reads and edits: the list's set number when it names a
/// protection set (1 to 4), in parameter mode too; otherwise the edit session (0) online while
/// the host is in parameter mode, else the set number.
uint16_t group_list_read_selector(int32_t set_number, bool host_in_parameter_mode, bool offline);

enum class para_column { name, minimum, value, maximum };

// One row as read: no cells for a separator row.
using para_list_cells = std::vector<std::string>;

struct para_list_fill {
  /// False when the host offered no services: nothing was read.
  bool host = false;
  std::vector<para_list_cells> rows;
  /// True when the device answered to the last row.
  bool complete = false;
};

class c_para_list_reader {
public:
  /// columns: the cells of each row, in order; unreadable: the text of a cell that cannot be
  /// read.
  c_para_list_reader(std::vector<para_column> columns, std::string unreadable);

  /// Reads every row with set selector, under the host's wait cursor. The progress goes from 0
  /// in steps of progress_rows rows (the share of steps done, before each step's first row)
  /// and back to 0. Without host services nothing is read.
  para_list_fill read_all(std::span<const para_group_entry> rows, uint16_t selector, int progress_rows) const;

  /// The cells of one row (a separator row has none); false when the device did not answer.
  bool read_row(const para_group_entry& row, uint16_t selector, para_list_cells& cells) const;

  /// The cells of a row that was not read.
  para_list_cells unread_row(const para_group_entry& row) const;

private:
  std::vector<para_column> m_columns;
  std::string m_unreadable;
};

/// Opens the edit dialog of a row's parameter, read with set selector, and writes what the
/// user chose. @return 1 when a value was written; 0 for a separator row, on Cancel and
/// without the dialogs.
int edit_para_row(const para_group_entry& row, uint16_t selector);

/// A group window's edit of a row: offline the edit goes into the session of the shown set
/// (the offline library keeps one session per set), which is begun first; then as
/// edit_para_row.
int edit_group_row(const para_group_entry& row, uint16_t selector);
