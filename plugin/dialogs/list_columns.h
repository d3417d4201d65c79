#pragma once
// What the printout and the list output read of a report list: its columns as the header
// holds them and its cell texts, as UTF-8 of a bounded length.

#include <string>
#include <vector>

class TVisualListCtrl;

struct list_column {
  std::string title;
  int format = 0; // LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER
  int width = 0;  // pixels
};

/// The columns of list, each title cut to max_length characters.
std::vector<list_column> read_list_columns(const TVisualListCtrl& list, int max_length);

/// The text of a cell, cut to max_length characters.
std::string read_list_cell(const TVisualListCtrl& list, int row, int column, int max_length);
