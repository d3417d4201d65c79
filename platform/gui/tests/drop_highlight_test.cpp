// The drop-highlight mark as a person sees it: the marked item drawn highlighted, the selected
// one giving way to it while the mark stands and showing again once it is gone.

#include "platform/gui/drop_highlight.h"
#include "platform/gui/tests/drawn_highlight.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using zov::gui::testing::drawn_highlighted;

// Puts a drop mark on items of a small tree and reads from the painted pixels which ones look
// highlighted. The fixture inherits this struct because base classes are constructed before
// members: the application has to exist before the QTreeWidget member does. The fixture's
// constructor then fills and shows the tree and handles events, so the item rectangles used by the
// pixel checks are laid out.
struct DropHighlightApp {
  DropHighlightApp() { zov::gui::testing::test_app(); }
};

class DropHighlightMark : public ::testing::Test, private DropHighlightApp {
protected:
  DropHighlightMark() {
    tree.resize(300, 200);
    for (const char* text : {"first", "second", "third"})
      items.push_back(new QTreeWidgetItem(&tree, QStringList{QString::fromLatin1(text)}));
    items[1]->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("child")}));
    tree.expandAll();
    tree.show();
    QApplication::processEvents();
  }

  // Counts top-level items, not visible rows: with the child expanded under second, index(2) is
  // third, although it stands in the fourth row.
  QModelIndex index(int item) const { return tree.indexFromItem(items[std::size_t(item)]); }
  // Which of the top-level items are drawn highlighted, as "first second third" flags.
  std::vector<bool> highlighted() {
    std::vector<bool> drawn;
    for (int item = 0; item < int(items.size()); ++item)
      drawn.push_back(drawn_highlighted(tree, index(item)));
    return drawn;
  }

  QTreeWidget tree;
  zov::gui::DropHighlight* mark = new zov::gui::DropHighlight(tree);
  std::vector<QTreeWidgetItem*> items;
};

TEST_F(DropHighlightMark, TheMarkedItemAloneIsDrawnHighlightedAndTheSelectionShowsAgainWithoutIt) {
  tree.setCurrentItem(items[0]);
  EXPECT_EQ(highlighted(), (std::vector<bool>{true, false, false})) << "the selection, without a mark";

  mark->mark(index(2));
  EXPECT_EQ(highlighted(), (std::vector<bool>{false, false, true})) << "the mark, and the selection gives way";
  EXPECT_EQ(tree.currentItem(), items[0]) << "the mark leaves the selection as it was";
  EXPECT_TRUE(items[0]->isSelected());

  mark->mark(index(1));
  EXPECT_EQ(highlighted(), (std::vector<bool>{false, true, false})) << "the mark moved";
  EXPECT_FALSE(drawn_highlighted(tree, tree.indexFromItem(items[1]->child(0)))) << "not its child";

  tree.setCurrentItem(items[1]->child(0));
  const QRect child = tree.visualItemRect(items[1]->child(0));
  // The strip from x 0 to the child's left edge, where the tree draws indentation and branches;
  // the loop samples its middle pixel row.
  const QRect branches(0, child.top(), child.left(), child.height());
  const QImage left = tree.viewport()->grab(branches).toImage();
  const QColor highlight = tree.palette().color(QPalette::Active, QPalette::Highlight);
  for (int x = 0; x < left.width(); ++x)
    ASSERT_NE(left.pixelColor(x, left.height() / 2), highlight) << "the selected child's branch area at " << x;

  // The selection moves while the mark still stands on second, so clear() has to bring out the
  // present selection.
  tree.setCurrentItem(items[0]);
  mark->clear();
  EXPECT_FALSE(mark->marked().isValid());
  EXPECT_EQ(highlighted(), (std::vector<bool>{true, false, false})) << "the selection shows again";
}

TEST_F(DropHighlightMark, TheMarkShowsWithoutTheFocusAndWithoutASelection) {
  tree.clearSelection();
  tree.clearFocus();
  mark->mark(index(1));
  EXPECT_EQ(highlighted(), (std::vector<bool>{false, true, false}));
  // Deleting the item also deletes its child and leaves a dangling pointer in items, so the entry
  // is erased before highlighted() walks the list; the two flags left are for first and third.
  delete items[1];
  items.erase(items.begin() + 1);
  EXPECT_FALSE(mark->marked().isValid()) << "a removed item takes its mark with it";
  EXPECT_EQ(highlighted(), (std::vector<bool>{false, false}));
}

} // namespace
