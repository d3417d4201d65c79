// The in-place choice list of TVisualListCtrl, driven by real clicks and keys.

#include "common/list/list_combo_base.h"
#include "list_test_support.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <vector>

namespace {

// Offers its choices for column 1 and records every finished edit.
class RecordingChoices : public c_list_combo_base {
public:
  struct Change {
    int row;
    int column;
    QString text;
  };

  // The row is ignored: every cell of column 1 gets the same choices. For other columns 0 is
  // returned and the outputs stay as they were.
  int get_choices(int, int column, QStringList& list, int& selection) override {
    if (column != 1)
      return 0;
    list = choices;
    selection = first;
    return 1;
  }

  void text_changed(int row, int column, const QString& text) override { changes.push_back({row, column, text}); }

  QStringList choices{"aus", "ein", "blinkend"};
  int first = 1;
  std::vector<Change> changes;
};

class InPlaceComboTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The layout makes the window the parent of both widgets, which then go with it; list and
    // other are plain pointers that own nothing.
    auto* layout = new QVBoxLayout(&window);
    list = new TVisualListCtrl(nullptr, LVS_OWNERDRAWFIXED | LVS_SINGLESEL | LVS_EDITLABELS);
    other = new QLineEdit;
    layout->addWidget(list);
    layout->addWidget(other);
    list->InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list->InsertColumn(1, "Wert", LVCFMT_LEFT, 120);
    fill_rows(*list, "ab-c");
    // Row 2 is left without a value; the tests below edit rows 0, 1 and 3, whose "ein" matches the
    // provider's first selection.
    for (int row : {0, 1, 3})
      list->SetItemText(row, 1, "ein");
    list->set_combo_base(&provider);
    window.resize(400, 300);
    // Keyboard focus depends on an active window, so the tests on focus would mean nothing if this
    // failed.
    ASSERT_TRUE(zov::gui::testing::show_active(window));
    list->setFocus();
  }

  // visualRect gives viewport coordinates, which is why the clicks are sent to the viewport and
  // not to the list.
  QPoint cell_centre(int row, int column) const {
    return list->visualRect(list->model()->index(row, column)).center();
  }

  // An open box is a child of the viewport; nullptr means none is there. A finished box can still
  // be found until settle has let it be deleted.
  QComboBox* open_combo() const { return list->viewport()->findChild<QComboBox*>(); }

  // The second click on the focused row opens the list over the cell. (Clicks from QTest never
  // make a double click, however close they come.)
  QComboBox* click_twice(int row, int column) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell_centre(row, column));
    EXPECT_EQ(open_combo(), nullptr) << "the first click only selects";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell_centre(row, column));
    return open_combo();
  }

  // Lets the finished box delete itself.
  void settle() { zov::gui::testing::process_pending(); }

  // Must stay ahead of window: members are built in this order, and a QWidget needs an existing
  // QApplication.
  QApplication& app = test_app();
  RecordingChoices provider; // outlives the list, which only borrows it
  QWidget window;
  TVisualListCtrl* list = nullptr;
  QLineEdit* other = nullptr;
};

TEST_F(InPlaceComboTest, EnterReportsTheChosenText) {
  QComboBox* combo = click_twice(3, 1);
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->hasFocus());
  EXPECT_EQ(combo->currentText(), "ein");
  const QRect cell = list->visualRect(list->model()->index(3, 1));
  EXPECT_EQ(combo->geometry().top(), cell.top());
  // The box starts 4 pixels inside the cell's left edge but level with its top.
  EXPECT_EQ(combo->geometry().left(), cell.left() + 4);

  // One step down from "ein", index 1, selects "blinkend", index 2.
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Return);
  settle();
  EXPECT_EQ(open_combo(), nullptr);
  EXPECT_TRUE(list->hasFocus());
  EXPECT_EQ(list->GetItemText(3, 1), "blinkend");
  ASSERT_EQ(provider.changes.size(), 1u);
  EXPECT_EQ(provider.changes[0].row, 3);
  EXPECT_EQ(provider.changes[0].column, 1);
  EXPECT_EQ(provider.changes[0].text, "blinkend");
}

TEST_F(InPlaceComboTest, EscapeLeavesTheCell) {
  QComboBox* combo = click_twice(0, 1);
  ASSERT_NE(combo, nullptr);
  // The box now shows "aus", so the unchanged cell proves that Escape drops a choice that was
  // really different.
  QTest::keyClick(combo, Qt::Key_Up);
  QTest::keyClick(combo, Qt::Key_Escape);
  settle();
  EXPECT_EQ(open_combo(), nullptr);
  EXPECT_EQ(list->GetItemText(0, 1), "ein");
  EXPECT_TRUE(provider.changes.empty());
}

TEST_F(InPlaceComboTest, LosingTheFocusEndsWithTheCurrentChoice) {
  QComboBox* combo = click_twice(1, 1);
  ASSERT_NE(combo, nullptr);
  QTest::keyClick(combo, Qt::Key_Up);
  QTest::mouseClick(other, Qt::LeftButton);
  settle();
  // The focus stays where the user clicked; it returns to the list after Enter, but must not be
  // pulled back from another widget.
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(open_combo(), nullptr);
  EXPECT_EQ(list->GetItemText(1, 1), "aus");
  ASSERT_EQ(provider.changes.size(), 1u);
  EXPECT_EQ(provider.changes[0].text, "aus");
}

TEST_F(InPlaceComboTest, OnlyCellsWithChoicesOpenAList) {
  EXPECT_EQ(click_twice(1, 0), nullptr) << "column 0 has no choices";
  // The first argument names the bits to remove, the second those to add. Each attempt changes one
  // condition and restores the one before, so a refusal has a single cause, and each uses another
  // row so that its first click again just selects.
  list->ModifyStyle(LVS_EDITLABELS, 0);
  EXPECT_EQ(click_twice(3, 1), nullptr) << "the list does not allow editing";
  list->ModifyStyle(0, LVS_EDITLABELS);
  list->set_combo_base(nullptr);
  EXPECT_EQ(click_twice(0, 1), nullptr) << "no provider";
}

TEST_F(InPlaceComboTest, ARowGoneWhileTheListIsOpenIsNotWritten) {
  QComboBox* combo = click_twice(3, 1);
  ASSERT_NE(combo, nullptr);
  // The box still refers to row 3 when Enter arrives. Neither the write to the cell nor the report
  // to the provider may happen, and the row must not come back.
  list->DeleteItem(3);
  QTest::keyClick(combo, Qt::Key_Return);
  settle();
  EXPECT_EQ(list->GetItemCount(), 3);
  EXPECT_TRUE(provider.changes.empty());
}

TEST_F(InPlaceComboTest, MoreThanSevenChoicesGetAScrollBar) {
  const struct {
    int count;
    Qt::ScrollBarPolicy policy;
  } cases[] = {{7, Qt::ScrollBarAlwaysOff}, {8, Qt::ScrollBarAlwaysOn}};
  // 7 and 8 lie on either side of the limit. Selection 6 is the last of seven entries and valid in
  // both rounds.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    QStringList choices;
    for (int i = 0; i < c.count; ++i)
      choices << QString::number(i);
    QComboBox* combo = list->ShowInPlaceList(0, 1, choices, 6);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), c.count);
    EXPECT_EQ(combo->currentIndex(), 6);
    EXPECT_EQ(combo->view()->verticalScrollBarPolicy(), c.policy);
    // Closes the box and lets it go before the next round opens another one over the same cell.
    QTest::keyClick(combo, Qt::Key_Escape);
    settle();
  }
}

TEST_F(InPlaceComboTest, CellsThatCannotBeShownOpenNothing) {
  // A width of 9 is one pixel too narrow, which is the sole reason why the last case (0,1) fails;
  // at 10 the same call opens the box. The other cases lie just outside the 4 rows and 2 columns.
  list->SetColumnWidth(1, 9);
  const struct {
    int row;
    int column;
  } cases[] = {{4, 0}, {-1, 0}, {0, 2}, {0, -1}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    EXPECT_EQ(list->ShowInPlaceList(c.row, c.column, {"x"}, 0), nullptr);
  }
  list->SetColumnWidth(1, 10);
  EXPECT_NE(list->ShowInPlaceList(0, 1, {"x"}, 0), nullptr);
}

TEST_F(InPlaceComboTest, HitTestFindsRowAndColumn) {
  const int y = cell_centre(1, 0).y();
  const struct {
    int x;
    int row;
    int column;
  } cases[] = {{0, 1, 0}, {99, 1, 0}, {100, 1, 0}, {101, 1, 1}, {219, 1, 1}, {220, -1, 0}};
  // The columns are 100 and 120 wide. Pixel 100 still counts as column 0, column 1 runs from 101
  // to 219, and 220 lies beyond both: row -1 and column 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // Starts at a value no case expects, so the miss at 220 also shows that the column is written
    // when no row is found.
    int column = -5;
    EXPECT_EQ(list->HitTestEx(QPoint(c.x, y), &column), c.row);
    EXPECT_EQ(column, c.column);
  }
  // A point below the last row, asked without a column: the pointer may be null.
  EXPECT_EQ(list->HitTestEx(QPoint(10, list->viewport()->height() - 2), nullptr), -1);
}

} // namespace
