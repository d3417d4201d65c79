// Rows, separators, states and the redraw lock of TVisualListCtrl.

#include "list_test_support.h"

#include <QAccessible>
#include <QItemSelectionModel>
#include <QPixmap>

namespace {

// Each test runs on a fresh list: gtest builds a new fixture per test, and SetUp gives the list
// two columns. The list is not shown, so a test that needs laid-out rows has to show it itself.
class ListRowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Value", LVCFMT_RIGHT, 80);
  }

  // Must stay declared before list: members are constructed in this order, and a QWidget can only
  // be made once the QApplication exists.
  QApplication& app = test_app();
  TVisualListCtrl list;
};

TEST_F(ListRowsTest, InsertSeparatorWritesTheKindsText) {
  struct Case {
    int kind;
    int result;
    const char* text;
  };
  // The last two kinds are no enumerators, so InsertSeparator leaves its switch and returns -1.
  // The good ones return 0 and 1 because each goes in at the current end of the list.
  const Case cases[] = {
      {TVisualListCtrl::SEPARATOR_SINGLE, 0, "--------"},
      {TVisualListCtrl::SEPARATOR_DOUBLE, 1, "========"},
      {2, -1, nullptr},
      {-1, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const int before = list.GetItemCount();
    EXPECT_EQ(list.InsertSeparator(before, static_cast<TVisualListCtrl::ESeparator>(c.kind)), c.result);
    if (c.text) {
      EXPECT_EQ(list.GetItemText(c.result, 0), c.text);
      EXPECT_EQ(list.IsSeparator(c.result), 1);
    } else {
      EXPECT_EQ(list.GetItemCount(), before);
    }
  }
}

TEST_F(ListRowsTest, OnlyTheExactTextsMakeASeparator) {
  const struct {
    const char* text;
    int separator;
  } cases[] = {
      {"--------", 1}, {"========", 1}, {"---------", 0}, {"-------", 0},
      {"--------x", 0}, {"====----", 0}, {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case is appended, so case i stands in row i. The checks after the loop count on this:
    // row 0 is "--------" and row 6 the empty text.
    const int row = list.InsertItem(list.GetItemCount(), c.text);
    EXPECT_EQ(list.IsSeparator(row), c.separator);
  }
  // Changing column 0 turns a row into a separator and back.
  list.SetItemText(0, 0, "plain");
  EXPECT_EQ(list.IsSeparator(0), 0);
  list.SetItemText(6, 0, "========");
  EXPECT_EQ(list.IsSeparator(6), 1);
}

TEST_F(ListRowsTest, AnIndexPastTheEndAppends) {
  fill_rows(list, "ab");
  // The list holds rows 0 and 1, so index 100 becomes row 2 and index 50 then row 3. A negative
  // index is refused and does not append.
  EXPECT_EQ(list.InsertItem(100, "c"), 2);
  EXPECT_EQ(list.InsertSeparator(50, TVisualListCtrl::SEPARATOR_SINGLE), 3);
  EXPECT_EQ(list.InsertItem(-1, "x"), -1);
  EXPECT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(list.GetItemText(2, 0), "c");
}

TEST_F(ListRowsTest, InsertItemRecordCarriesTextDataAndState) {
  EXPECT_EQ(list.InsertItem(nullptr), -1);

  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  // Row 7 in an empty list: the record is appended as row 0, and its data and state must follow it
  // there.
  item.iItem = 7;
  item.pszText = "Fortschritt läuft";
  item.lParam = 4711;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // ASSERT and not EXPECT, because the checks below read row 0.
  ASSERT_EQ(list.InsertItem(&item), 0);
  EXPECT_EQ(list.GetItemText(0, 0), QString::fromUtf8("Fortschritt läuft"));
  EXPECT_EQ(list.GetItemData(0), 4711);
  EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);

  item.iSubItem = 1;
  EXPECT_EQ(list.InsertItem(&item), -1) << "a record for a sub-item inserts no row";
}

TEST_F(ListRowsTest, CellsOutsideTheListAreRefused) {
  fill_rows(list, "ab");
  EXPECT_TRUE(list.SetItemText(1, 1, "42"));
  EXPECT_EQ(list.GetItemText(1, 1), "42");
  const struct {
    int row;
    int column;
  } outside[] = {{2, 0}, {-1, 0}, {0, 2}, {0, -1}, {99, 99}};
  for (const auto& cell : outside) {
    SCOPED_TRACE(testing::Message() << cell.row << "," << cell.column);
    EXPECT_FALSE(list.SetItemText(cell.row, cell.column, "x"));
    EXPECT_EQ(list.GetItemText(cell.row, cell.column), QString());
  }
  EXPECT_FALSE(list.SetItemData(5, 1));
  // All bits are asked for, so a missing row must report no state at all.
  EXPECT_EQ(list.GetItemState(5, ~0u), 0u);
}

TEST_F(ListRowsTest, CurrentSelectionSkipsSeparatorsAndBadRows) {
  fill_rows(list, "a-b");
  list.SetCurSel(2);
  EXPECT_EQ(list.GetCurSel(), 2);
  EXPECT_EQ(list.GetItemState(2, LVIS_FOCUSED), LVIS_FOCUSED);

  // Row 1 is the separator, the others do not exist. The earlier selection of row 2 has to survive
  // each call, as the only one.
  for (int row : {1, -1, 3, 100}) {
    SCOPED_TRACE(row);
    list.SetCurSel(row);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.selectionModel()->selectedRows().size(), 1);
  }
}

TEST_F(ListRowsTest, CheckBoxesAreStateImages) {
  fill_rows(list, "abc");
  const struct {
    int checked;
    int reads;
    unsigned state_image;
  } cases[] = {{0, 0, 1}, {1, 1, 2}, {2, 1, 3}, {-1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.checked);
    list.SetLVCheck(1, c.checked);
    EXPECT_EQ(list.GetLVCheck(1), c.reads);
    EXPECT_EQ(list.GetItemState(1, LVIS_STATEIMAGEMASK), c.state_image << 12);
  }
  // Row 0 was never given a state image; setting row 1 must not reach it.
  EXPECT_EQ(list.GetLVCheck(0), 0);
  list.SetLVCheck(9, 1); // no such row
  EXPECT_EQ(list.GetLVCheck(9), 0);
}

// A row's picture is read by assistive tools as what it tells, and follows the row's image; a
// separator and an image past the list read as nothing.
TEST_F(ListRowsTest, AssistiveToolsReadWhatARowsPictureTells) {
  const auto picture = [](Qt::GlobalColor colour) {
    QPixmap pixels(16, 16);
    pixels.fill(colour);
    return QIcon(pixels);
  };
  list.SetSmallImageList({picture(Qt::gray), picture(Qt::green)}, {"inactive", "active"});
  list.InsertItem(0, "DI 1", 0);
  list.InsertItem(1, "DI 2", 1);
  list.InsertSeparator(2, TVisualListCtrl::SEPARATOR_SINGLE);
  // Only images 0 and 1 exist, so 7 names no picture, yet the row goes in with its text.
  list.InsertItem(3, "DI 3", 7);
  list.show();
  QApplication::processEvents(); // the rows laid out, as assistive tools find them
  const auto read = [this](int row) {
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(&list)->tableInterface()->cellAt(row, 0);
    return std::pair{cell->text(QAccessible::Name).toStdString(), cell->text(QAccessible::Description).toStdString()};
  };
  using read_as = std::pair<std::string, std::string>;
  EXPECT_EQ(read(0), (read_as{"DI 1", "inactive"}));
  EXPECT_EQ(read(1), (read_as{"DI 2", "active"}));
  EXPECT_EQ(read(2).second, "");
  EXPECT_EQ(read(3), (read_as{"DI 3", ""})) << "no picture at that index";
  LVITEM item{};
  // The mask names the image alone, so SetItem leaves the text as it is, and "DI 1" is still read
  // below.
  item.mask = LVIF_IMAGE;
  item.iItem = 0;
  item.iImage = 1;
  list.SetItem(&item);
  EXPECT_EQ(read(0), (read_as{"DI 1", "active"}));
}

TEST_F(ListRowsTest, HighlightTypeOutOfRangeChangesNothing) {
  EXPECT_EQ(list.SetHighlightType(TVisualListCtrl::HIGHLIGHT_ROW), TVisualListCtrl::HIGHLIGHT_ALLCOLUMNS);
  // 3 lies past HIGHLIGHT_ROW and is refused. The call still returns the type in force, and the
  // next line shows that it was kept.
  EXPECT_EQ(list.SetHighlightType(static_cast<TVisualListCtrl::EHighlight>(3)), TVisualListCtrl::HIGHLIGHT_ROW);
  EXPECT_EQ(list.SetHighlightType(TVisualListCtrl::HIGHLIGHT_NORMAL), TVisualListCtrl::HIGHLIGHT_ROW);
}

TEST_F(ListRowsTest, RedrawLockCountsNestedCalls) {
  // The count runs 1, 2, 1, 0 over the four calls, and updates come back only at 0.
  list.SetRedraw(0);
  list.SetRedraw(0);
  EXPECT_FALSE(list.updatesEnabled());
  list.SetRedraw(1);
  EXPECT_FALSE(list.updatesEnabled()) << "one lock is still held";
  list.SetRedraw(1);
  EXPECT_TRUE(list.updatesEnabled());

  // An unbalanced "on" leaves the count at 0, so the next "off" locks again.
  list.SetRedraw(1);
  EXPECT_TRUE(list.updatesEnabled());
  list.SetRedraw(0);
  EXPECT_FALSE(list.updatesEnabled());
  list.SetRedraw(1);
  EXPECT_TRUE(list.updatesEnabled());
}

TEST_F(ListRowsTest, DeleteAllItemsEmptiesTheList) {
  fill_rows(list, "a-b");
  list.SetCurSel(0);
  // Removing the separator moves "b" up from row 2 to row 1.
  EXPECT_TRUE(list.DeleteItem(1));
  EXPECT_FALSE(list.DeleteItem(5));
  EXPECT_EQ(list.GetItemText(1, 0), "b");
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetCurSel(), -1);
}

} // namespace
