#pragma once
// c_list_data: a table on its way into the list output dialog: columns (title, format,
// width; width 0 is found by sizing the column to its texts) and rows, each either cells or
// a separator. Texts are UTF-8.

#include "plugin/dialogs/list_columns.h"

#include <string>
#include <vector>

class TVisualListCtrl;

class c_list_data {
public:
  struct row {
    std::vector<std::string> cells; // empty for a separator
    bool separator = false;
  };

  void add_column(list_column column) { m_columns.push_back(std::move(column)); }
  /// One left-aligned column of width 0 per title, in place of the columns held; no titles
  /// change nothing.
  void replace_columns(const std::vector<std::string>& titles);
  void add_row(std::vector<std::string> cells) { m_rows.push_back({std::move(cells), false}); }
  void add_separator() { m_rows.push_back({{}, true}); }
  /// Appends the columns and rows of list; nothing without a list or without columns.
  void append_list(const TVisualListCtrl* list);
  void clear_rows() { m_rows.clear(); }

  const std::vector<list_column>& columns() const { return m_columns; }
  const std::vector<row>& rows() const { return m_rows; }

private:
  std::vector<list_column> m_columns;
  std::vector<row> m_rows;
};
