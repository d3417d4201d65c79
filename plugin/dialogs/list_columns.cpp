/*
 * Reads a list control's column titles, alignments, widths and cell texts into plain values, with
 * texts cut to a given length.
 */
#include "plugin/dialogs/list_columns.h"

#include "common/list/visual_list_ctrl.h"

namespace {

int format_of(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter)
    return LVCFMT_CENTER;
  // An alignment with neither flag, including one the model does not supply, counts as left.
  return alignment & Qt::AlignRight ? LVCFMT_RIGHT : LVCFMT_LEFT;
}

// The limit counts QString characters before the conversion to UTF-8, so the result can hold more
// bytes: "Öl1" cut to 3 takes 4.
std::string bounded(const QString& text, int max_length) { return text.left(max_length).toStdString(); }

} // namespace

std::vector<list_column> read_list_columns(const TVisualListCtrl& list, int max_length) {
  std::vector<list_column> columns;
  const QAbstractItemModel* model = list.model();
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const auto alignment = model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    columns.push_back({bounded(title, max_length), format_of(alignment), list.GetColumnWidth(column)});
  }
  return columns;
}

std::string read_list_cell(const TVisualListCtrl& list, int row, int column, int max_length) {
  return bounded(list.GetItemText(row, column), max_length);
}
