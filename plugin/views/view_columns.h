#pragma once
// The columns of a view's report list as a table: heading (string id), alignment and width.

#include <span>

class TVisualListCtrl;

struct view_column {
  unsigned heading; // string id
  int format;       // LVCFMT_LEFT or LVCFMT_RIGHT
  int width;        // pixels
};

/// Inserts columns in order, headed from the string table, each at its width or as wide as its
/// heading, whichever is more, and highlights whole rows.
void insert_view_columns(TVisualListCtrl& list, std::span<const view_column> columns);

/// Widens every column of list that is narrower than its heading or one of its cells.
void widen_to_contents(TVisualListCtrl& list);
