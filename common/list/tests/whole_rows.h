#pragma once
// Whether a TVisualListCtrl shows the text of its rows whole: each shown cell against the same
// text drawn by a twin of the list whose rows are taller, in the same font, column and place. A
// row too low for the marks of capitals (the dots of Ö) cuts them, and a grid line between rows
// drawn over a letter covers it: the cell then shows fewer pixel rows of ink than the twin's.

#include "common/list/visual_list_ctrl.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/text_ink.h"

#include <QHeaderView>

#include <functional>
#include <string>
#include <vector>

namespace zov::list_testing {

// The list with rows taller by an even number of pixels, so that its text stands as high in
// the row's middle to the pixel and its letters are drawn alike; no grid line or row's edge
// comes near its letters.
class TallerRowsTwin final : public TVisualListCtrl {
public:
  TallerRowsTwin(const TVisualListCtrl& list, int more) : TVisualListCtrl(nullptr, list.GetStyle()), m_more(more) {
    setFont(list.font());
    for (int column = 0; column < list.GetColumnCount(); ++column) {
      const auto alignment =
          list.model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
      const int format = alignment & Qt::AlignRight ? LVCFMT_RIGHT : alignment & Qt::AlignHCenter ? LVCFMT_CENTER : LVCFMT_LEFT;
      InsertColumn(column, QString(), format, list.GetColumnWidth(column));
    }
    DrawHorizontalGrid(1);
    DrawVerticalGrid(1);
  }

  // Shows text in row of column (the rows before it empty), the rows all within the viewport.
  void show_text(int row, int column, const QString& text) {
    DeleteAllItems();
    for (int before = 0; before < row; ++before)
      InsertItem(before, QString());
    InsertItem(row, column == 0 ? text : QString());
    SetItemText(row, column, text);
    resize(width(), header()->sizeHint().height() + 2 * frameWidth() + (row + 2) * row_height());
    viewport()->update();
    zov::gui::testing::process_pending();
  }

protected:
  int row_height() const override { return TVisualListCtrl::row_height() + 2 * m_more; }

private:
  int m_more;
};

// The pixel rows of ink of the cell of row and column in list, the grid's line pixels and a
// pixel in from the sides left out.
inline int cell_ink_rows(TVisualListCtrl& list, int row, int column) {
  const QRect cell = list.visualRect(list.model()->index(row, column));
  return zov::gui::testing::ink_rows(list.viewport()->grab(cell.adjusted(1, 0, -1, 0)).toImage(),
                                     zov::gui::testing::Ink::any);
}

// Each shown cell of list (its rows that are no separators, not selected) whose text shows
// fewer pixel rows of ink than the twin's; prepare gives the twin what else the list has (its
// pictures). One line each: "row R, column C "<text>": N pixel rows of ink, drawn whole M".
inline std::vector<std::string> cells_not_whole(TVisualListCtrl& list,
                                                const std::function<void(TVisualListCtrl&)>& prepare = {}) {
  std::vector<std::string> faults;
  TallerRowsTwin twin(list, 8);
  if (prepare)
    prepare(twin);
  twin.resize(list.width(), list.height());
  twin.show();
  zov::gui::testing::process_pending();
  const int last = std::min(list.GetItemCount(), list.GetTopIndex() + list.GetCountPerPage());
  for (int row = list.GetTopIndex(); row < last; ++row) {
    if (list.IsSeparator(row) || list.GetItemState(row, LVIS_SELECTED))
      continue;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
      const QString text = list.GetItemText(row, column);
      if (text.trimmed().isEmpty())
        continue;
      twin.show_text(row, column, text);
      const int shown = cell_ink_rows(list, row, column);
      const int whole = cell_ink_rows(twin, row, column);
      if (shown < whole || whole == 0)
        faults.push_back("row " + std::to_string(row) + ", column " + std::to_string(column) + " \"" + text.toStdString() +
                         "\": " + std::to_string(shown) + " pixel rows of ink, drawn whole " + std::to_string(whole));
    }
  }
  return faults;
}

} // namespace zov::list_testing
