#pragma once
// The viewer's build of the suite's report list: the common TVisualListCtrl with two
// differences. Deleting a row also removes its colour entries, so the colours stay with their
// rows; and the row height is the one of the font at creation, a later font change keeps it.
// The table-text export (FormatTextToFile) is not part of it.

#include "common/list/visual_list_ctrl.h"

namespace viewer {

class ViewerListCtrl final : public TVisualListCtrl {
  Q_OBJECT

public:
  explicit ViewerListCtrl(QWidget* parent = nullptr);

  bool DeleteItem(int row) override;
  int FormatTextToFile(QIODevice& file) = delete;

protected:
  int row_height() const override { return m_row_height; }

private:
  const int m_row_height;
};

} // namespace viewer
