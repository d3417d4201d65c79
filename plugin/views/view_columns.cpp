/*
 * Sets up a report list's columns and keeps them wide enough, first for the headings and later for
 * the cells too. Both functions end at the larger of two widths.
 */
#include "plugin/views/view_columns.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"

#include <QHeaderView>

#include <algorithm>

// The widths were chosen for a smaller font: a column is never narrower than its heading.
void insert_view_columns(TVisualListCtrl& list, std::span<const view_column> columns) {
  int index = 0;
  for (const view_column& column : columns) {
    list.InsertColumn(index, zov::gui::text(column.heading), column.format, column.width);
    // The header can give a size hint only for a section that exists, hence after the insertion.
    list.SetColumnWidth(index, std::max(column.width, list.header()->sectionSizeHint(index)));
    ++index;
  }
  list.SetHighlightType(TVisualListCtrl::HIGHLIGHT_ALLCOLUMNS);
}

void widen_to_contents(TVisualListCtrl& list) {
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    // Autosizing overwrites the width, so the old one is read first. From 120, contents of 90
    // leave 120 and contents of 150 give 150.
    const int width = list.GetColumnWidth(column);
    list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
    list.SetColumnWidth(column, std::max(width, list.GetColumnWidth(column)));
  }
}
