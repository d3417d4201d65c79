#include "plugin/views/view_columns.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"

void insert_view_columns(TVisualListCtrl& list, std::span<const view_column> columns) {
  int index = 0;
  for (const view_column& column : columns)
    list.InsertColumn(index++, zov::gui::to_qstring(zov::load_string(column.heading)), column.format, column.width);
  list.SetHighlightType(TVisualListCtrl::HIGHLIGHT_ALLCOLUMNS);
}
