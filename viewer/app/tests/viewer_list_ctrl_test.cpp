// The viewer's list: a deleted row takes its colours along, and the row height stays the one
// of the font the list was made with.
#include "viewer/app/viewer_list_ctrl.h"

#include "common/list/tests/whole_rows.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QImage>

#include <memory>

#include <gtest/gtest.h>

namespace viewer {
namespace {

class ViewerList : public ::testing::Test {
protected:
  void SetUp() override {
    zov::gui::testing::test_app();
    list = std::make_unique<ViewerListCtrl>();
    list->InsertColumn(0, "Name", LVCFMT_LEFT, 93);
    list->InsertColumn(1, "Value", LVCFMT_RIGHT, 93);
    list->resize(300, 200);
    ASSERT_TRUE(zov::gui::testing::show_active(*list));
  }

  QRect row_rect(int row) const { return list->visualRect(list->model()->index(row, 0)); }
  // A point of the row that no text touches: the left part of the right-aligned column 1.
  QColor background_of(int row) const {
    return list->viewport()->grab().toImage().pixelColor(100, row_rect(row).center().y());
  }

  std::unique_ptr<ViewerListCtrl> list; // made once the application exists
};

// Channel names and values show the marks of their capitals whole (the list draws its rows as
// every list of the suite).
TEST_F(ViewerList, RowsShowTheMarksOfCapitalsWhole) {
  list->DrawHorizontalGrid(1);
  for (const char* name : {"Öltemperatur", "Überstrom Ä", "Ü"}) {
    const int row = list->GetItemCount();
    list->InsertItem(row, QString::fromUtf8(name));
    list->SetItemText(row, 1, QString::fromUtf8(name));
  }
  const auto not_whole = zov::list_testing::cells_not_whole(*list);
  EXPECT_TRUE(not_whole.empty()) << ::testing::PrintToString(not_whole);
}

// Five rows in five colours; each deletion must leave every remaining row in its own colour.
TEST_F(ViewerList, DeletingARowKeepsTheOtherRowsColours) {
  const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
  list->set_text_coloring(TVisualListCtrl::COLORING_BOTH);
  for (int row = 0; row < 5; ++row) {
    list->InsertItem(row, QString::number(row));
    list->set_bg_color(row, colours[row]);
  }
  const auto qcolor = [](COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };

  ASSERT_TRUE(list->DeleteItem(2));
  ASSERT_EQ(list->GetItemCount(), 4);
  const int left[] = {0, 1, 3, 4};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(list->GetItemText(row, 0), QString::number(left[row]));
    EXPECT_EQ(background_of(row), qcolor(colours[left[row]])) << row;
  }

  // A row that does not exist deletes nothing, the colours included.
  EXPECT_FALSE(list->DeleteItem(4));
  EXPECT_FALSE(list->DeleteItem(-1));
  EXPECT_EQ(background_of(3), qcolor(colours[4]));

  // A row appended after the deletions gets the new row's white, not a colour left behind.
  list->InsertItem(4, "new");
  EXPECT_EQ(background_of(4), Qt::white);
}

TEST_F(ViewerList, TheRowHeightStaysWhenTheFontChanges) {
  list->InsertItem(0, "a");
  list->InsertItem(1, "b");
  const int height = row_rect(0).height();
  QFont large = list->font();
  large.setPointSize(large.pointSize() * 3);
  list->setFont(large);
  list->doItemsLayout();
  zov::gui::testing::process_pending();
  EXPECT_EQ(row_rect(0).height(), height);
  EXPECT_EQ(row_rect(1).top(), row_rect(0).bottom() + 1);
}

} // namespace
} // namespace viewer
