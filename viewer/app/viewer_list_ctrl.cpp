/*
 * Takes the row height once from the base class, and clears an existing row's colours before
 * deleting the row.
 */
#include "viewer/app/viewer_list_ctrl.h"

namespace viewer {

// The qualified call is needed: the override would return m_row_height before it is set.
ViewerListCtrl::ViewerListCtrl(QWidget* parent) : TVisualListCtrl(parent), m_row_height(TVisualListCtrl::row_height()) {}

bool ViewerListCtrl::DeleteItem(int row) {
  if (row < 0 || row >= GetItemCount())
    return false;
  erase_row_colors(row);
  return TVisualListCtrl::DeleteItem(row);
}

} // namespace viewer
