// Keyboard and mouse on TVisualListCtrl: separators can be neither clicked nor reached by
// keys, and the keys '-', '=' and Insert do nothing at all.

#include "list_test_support.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// Sends key presses and mouse clicks to a shown list and checks which row ends up selected and
// focused. Rows come from a string with one character per row, where '-' and '=' make separators,
// so a row number is an index into that string. One test puts the list inside a parent that counts
// keys, to see which presses the list lets through.
class ListKeysTest : public ShownListTest {};

TEST_F(ListKeysTest, NavigationKeysPassOverSeparators) {
  struct Case {
    const char* rows;
    int start;
    Qt::Key key;
    int expected;
  };
  // With no selectable row further on, the selection stays: Down from row 1 of "ab-" gives 1. Home
  // and End stop at the outermost real rows, so Home in "-a-b-" gives 1, not 0.
  const Case cases[] = {
      {"a-b", 0, Qt::Key_Down, 2},   {"a-b", 2, Qt::Key_Up, 0},     {"a=-b", 0, Qt::Key_Down, 3},
      {"ab-", 1, Qt::Key_Down, 1},   {"-ab", 1, Qt::Key_Up, 1},     {"-a-b-", 3, Qt::Key_Home, 1},
      {"-a-b-", 1, Qt::Key_End, 3},  {"a-b-", 0, Qt::Key_PageDown, 2}, {"-a-b", 3, Qt::Key_PageUp, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " from " << c.start << " key " << c.key);
    list->DeleteAllItems();
    fill_rows(*list, c.rows);
    list->SetCurSel(c.start);
    QTest::keyClick(list.get(), c.key);
    EXPECT_EQ(list->GetCurSel(), c.expected);
    // Focus must move along with the selection, as the next arrow key starts from the focused row.
    EXPECT_EQ(list->GetItemState(c.expected, LVIS_FOCUSED), LVIS_FOCUSED);
  }
}

TEST_F(ListKeysTest, SelectAllLeavesSeparatorsOut) {
  // The first argument is the style to remove; under single selection Ctrl+A could not mark
  // several rows.
  list->ModifyStyle(LVS_SINGLESEL, 0);
  fill_rows(*list, "a-b=c");
  list->SetCurSel(0);
  QTest::keyClick(list.get(), Qt::Key_A, Qt::ControlModifier);
  for (int row = 0; row < list->GetItemCount(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(list->GetItemState(row, LVIS_SELECTED) != 0, !list->IsSeparator(row));
  }
}

// A parent that counts the key presses its child passes on.
class KeyCountingParent : public QWidget {
public:
  int presses = 0;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    ++presses;
    // Qt hands an ignored key event on to the parent widget; accepting it ends its way here, so
    // one press counts once.
    event->accept();
  }
};

TEST(ListBlockedKeys, DoNothingAndReachNoParent) {
  test_app();
  KeyCountingParent parent;
  // The parent owns the list and deletes it, so the test must not.
  auto* list = new TVisualListCtrl(&parent, LVS_OWNERDRAWFIXED | LVS_SINGLESEL);
  list->InsertColumn(0, "Name", LVCFMT_LEFT, 100);
  list->resize(200, 150);
  fill_rows(*list, "a-=b");
  ASSERT_TRUE(zov::gui::testing::show_active(parent));
  list->setFocus();
  list->SetCurSel(0);

  for (Qt::Key key : {Qt::Key_Minus, Qt::Key_Equal, Qt::Key_Insert}) {
    SCOPED_TRACE(key);
    QTest::keyClick(list, key);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(parent.presses, 0);
  }
  // A key the list does not use still reaches the parent.
  QTest::keyClick(list, Qt::Key_F5);
  // This shows that the counter works, without which the zeros above would prove nothing.
  EXPECT_EQ(parent.presses, 1);
}

class ListMouseTest : public ShownListTest {};

TEST_F(ListMouseTest, ClickOnASeparatorChangesNothing) {
  fill_rows(*list, "a-b=c");
  list->SetCurSel(2);
  // Rows 1 and 3 of "a-b=c" are the separators, one of each kind. Row 2 must keep both selection
  // and focus through every kind of click.
  for (int separator : {1, 3})
    for (int x : {5, 150, 250}) { // in column 0, in column 1, right of the last column
      SCOPED_TRACE(testing::Message() << separator << " at " << x);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row_centre(separator, x));
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row_centre(separator, x));
      QTest::mouseClick(list->viewport(), Qt::RightButton, {}, row_centre(separator, x));
      EXPECT_EQ(list->GetCurSel(), 2);
      EXPECT_EQ(list->GetItemState(2, LVIS_FOCUSED), LVIS_FOCUSED);
      EXPECT_EQ(list->GetItemState(separator, LVIS_SELECTED | LVIS_FOCUSED), 0u);
    }
}

TEST_F(ListMouseTest, ClickOnARowSelectsIt) {
  fill_rows(*list, "a-b");
  list->SetCurSel(0);
  // The click lands in column 1, so the whole row has to react, not just its label.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row_centre(2, 150));
  EXPECT_EQ(list->GetCurSel(), 2);
  EXPECT_EQ(list->GetItemState(2, LVIS_FOCUSED), LVIS_FOCUSED);
}

TEST_F(ListMouseTest, ClickBelowTheRowsSelectsNoRow) {
  list->ModifyStyle(LVS_SINGLESEL, 0);
  fill_rows(*list, "a-b");
  list->SetCurSel(0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, list->viewport()->height() - 5));
  // Whether row 0 stays selected is left open; what matters is that the empty area does not count
  // as the last row.
  EXPECT_LE(list->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(list->GetItemState(2, LVIS_SELECTED), 0u);
}

} // namespace
