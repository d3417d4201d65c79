/*
 * Builds up a table from titles alone or by copying a visual list, its columns first and then its
 * rows from top to bottom, after what is already held.
 */
#include "plugin/dialogs/c_list_data.h"

#include "common/list/visual_list_ctrl.h"

namespace {

// The longest title or cell text taken from a list.
constexpr int MaxTextLength = 1023;

} // namespace

void c_list_data::replace_columns(const std::vector<std::string>& titles) {
  if (titles.empty())
    return;
  m_columns.clear();
  for (const std::string& title : titles)
    m_columns.push_back({title, LVCFMT_LEFT, 0});
}

void c_list_data::append_list(const TVisualListCtrl* list) {
  if (!list || list->GetColumnCount() <= 0)
    return;
  const std::vector<list_column> columns = read_list_columns(*list, MaxTextLength);
  m_columns.insert(m_columns.end(), columns.begin(), columns.end());
  for (int row = 0; row < list->GetItemCount(); ++row) {
    // Checked before any cell is read: a separator keeps its place among the rows but carries no
    // cells.
    if (list->IsSeparator(row)) {
      add_separator();
      continue;
    }
    std::vector<std::string> cells;
    for (int column = 0; column < list->GetColumnCount(); ++column)
      cells.push_back(read_list_cell(*list, row, column, MaxTextLength));
    add_row(std::move(cells));
  }
}
