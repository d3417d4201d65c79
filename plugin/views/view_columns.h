#pragma once
// The columns of a view's report list as a table: heading (string id), alignment and width.

#include <span>

class TVisualListCtrl;

struct view_column {
  unsigned heading; // string id
  int format;       // LVCFMT_LEFT or LVCFMT_RIGHT
  int width;        // pixels
};

/// Inserts columns in order, headed from the string table, and highlights whole rows.
void insert_view_columns(TVisualListCtrl& list, std::span<const view_column> columns);
