// The property tree without windows: ids, the column, hit testing, clicks, keys, vetoes.
#include "common/proptree/property_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace proptree {
namespace {

// A notice holds the item's id rather than its pointer, so it can still be compared after the item
// has been deleted. The defaulted equality lets a test check a whole list of notices, order
// included, with one EXPECT_EQ.
struct Notice {
  int code;
  int item_id; // 0 for none
  friend bool operator==(const Notice&, const Notice&) = default;
};

// Records the notifications and answers the refusals it is told to.
class RecordingTarget : public NotifyTarget {
public:
  // Answers 1 to refuse the announced action and 0 to let it go on. A tree that reports here must
  // carry control id 101, because each call checks it.
  long on_tree_notify(int control_id, int code, CPropertyTreeItem* item) override {
    EXPECT_EQ(control_id, 101);
    notices.push_back({code, item ? item->GetItemID() : 0});
    // Only the presence of the code in the map counts, not the bool stored with it. A refusal is
    // lifted by removing the entry, as refuse.clear() does.
    return refuse.contains(code) ? 1 : 0;
  }
  int count(int code) const {
    return static_cast<int>(std::count_if(notices.begin(), notices.end(), [&](const Notice& n) { return n.code == code; }));
  }
  std::vector<Notice> notices;
  std::map<int, bool> refuse;
};

// Records what the tree asks of the editor windows.
class RecordingHost : public EditorHost {
public:
  // Each entry is a verb and the item's label at the time of the call, so a label must be set
  // before the action a test wants to find by name.
  void create_editor(CPropertyTreeEditorItem& item) override { log.push_back("create " + item.GetLabelText()); }
  void show_editor(CPropertyTreeEditorItem& item) override { log.push_back("show " + item.GetLabelText()); }
  void hide_editor(CPropertyTreeEditorItem& item) override { log.push_back("hide " + item.GetLabelText()); }
  // Placing and redrawing leave no entry, so the number of layouts a tree goes through doesn't
  // disturb a comparison of the whole log.
  void place_editor(CPropertyTreeEditorItem&, bool) override {}
  void destroy_editor(CPropertyTreeEditorItem& item) override { log.push_back("destroy " + item.GetLabelText()); }
  void redraw() override {}
  // Searches everything since the last clear, without regard to order or number. A test for the
  // absence of an entry has to clear the log first if an earlier step could have made it.
  bool saw(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
  std::vector<std::string> log;
};

// A tree as the dialogs build it: a category "Info" with an edit row "Comment" and a
// read-only edit row "Locked", and a second category "More" with a plain row "Plain".
// Rows are 21 high: Info 0..20, Comment 21..41, Locked 42..62, More 63..83, Plain 84..104.
struct DialogTree : ::testing::Test {
  DialogTree() {
    tree.set_control_id(101);
    tree.set_tree_style(tree_style::grey_gutter | tree_style::grey_categories);
    tree.set_editor_host(&host);
    tree.set_client_size(300, 200);
    tree.SetNotify(true, &target);
    tree.SetColumn(80);
    info = tree.insert<CPropertyTreeItem>();
    info->SetLabelText("Info");
    // The row is inserted before its editor is made, since CreateEditItem refuses an item that
    // belongs to no tree. The insertion order also gives the ids: Info 1, Comment 2, Locked 3,
    // More 4, Plain 5.
    comment = tree.insert<CPropertyTreeEditItem>(info);
    comment->SetLabelText("Comment");
    comment->CreateEditItem(0);
    locked = tree.insert<CPropertyTreeEditItem>(info);
    locked->SetLabelText("Locked");
    locked->CreateEditItem(0);
    locked->ReadOnly(true);
    more = tree.insert<CPropertyTreeItem>();
    more->SetLabelText("More");
    plain = tree.insert<CPropertyTreeItem>(more);
    plain->SetLabelText("Plain");
    // Items start collapsed; expanding them displays all five rows, which the fixed y positions in
    // the tests rely on.
    tree.ExpandAllItems();
    // Drops what the set-up itself caused, so that each test counts only its own notices and
    // editor calls.
    target.notices.clear();
    host.log.clear();
  }

  PropertyTree tree;
  RecordingTarget target;
  RecordingHost host;
  // The tree owns the items. These pointers dangle once their item is deleted, so a test that
  // deletes must save the ids beforehand.
  CPropertyTreeItem* info;
  CPropertyTreeEditItem* comment;
  CPropertyTreeEditItem* locked;
  CPropertyTreeItem* more;
  CPropertyTreeItem* plain;
};

TEST(PropertyTreeIds, CountOnFromOneAndFromTwoAfterDeleteAll) {
  PropertyTree tree;
  RecordingTarget target;
  tree.set_control_id(101);
  tree.SetNotify(true, &target);
  CPropertyTreeItem* first = tree.insert<CPropertyTreeItem>();
  CPropertyTreeItem* child = tree.insert<CPropertyTreeEditItem>(first);
  EXPECT_EQ(first->GetItemID(), 1);
  EXPECT_EQ(child->GetItemID(), 2);
  EXPECT_EQ(child->GetParentItem(), first);
  EXPECT_EQ(tree.FindItem(2), child);
  EXPECT_EQ(tree.FindItem(3), nullptr);
  EXPECT_EQ(target.notices, (std::vector<Notice>{{code::inserted, 1}, {code::inserted, 2}}));

  target.notices.clear();
  tree.DeleteAllItems();
  // One notice for "all items" and one for every item that goes.
  EXPECT_EQ(target.notices, (std::vector<Notice>{{code::deleting, 0}, {code::deleting, 1}, {code::deleting, 2}}));
  EXPECT_EQ(tree.FindItem(1), nullptr);
  // After DeleteAllItems the count neither goes on at 3 nor returns to 1: the next item gets 2.
  EXPECT_EQ(tree.insert<CPropertyTreeItem>()->GetItemID(), 2);
  EXPECT_EQ(tree.insert<CPropertyTreeItem>()->GetItemID(), 3);
}

TEST(PropertyTreeIds, NotificationsOffOrWithoutTargetReachNoOne) {
  PropertyTree tree;
  RecordingTarget target;
  tree.SetNotify(true, &target);
  tree.SetNotify(false, &target);
  tree.insert<CPropertyTreeItem>();
  EXPECT_TRUE(target.notices.empty());
  tree.SetNotify(true, nullptr);
  // Without a target the answer is 0, the same as consent, so a tree nobody listens to can still
  // expand its rows.
  EXPECT_EQ(tree.notify(code::expanding, nullptr), 0);
  // -1104 is never sent, nor codes outside -1110 .. -1101.
  tree.SetNotify(true, &target);
  target.notices.clear();
  for (int c : {-1104, -1100, -1111})
    tree.notify(c, nullptr);
  EXPECT_TRUE(target.notices.empty());
}

TEST(PropertyTreeColumn, SetColumnKeepsTheColumnInsideTheClientArea) {
  struct Case {
    int width, height, x, column;
  };
  // In a client area 300 wide the column is held to 16..284: 5 becomes 16 and 290 becomes 284.
  // When the width or the height is 0 only the lower bound applies, so 1000 stays 1000.
  for (const Case c : {Case{300, 200, 5, 16}, Case{300, 200, 100, 100}, Case{300, 200, 283, 283},
                       Case{300, 200, 284, 284}, Case{300, 200, 290, 284}, Case{0, 0, 5, 16},
                       Case{0, 0, 1000, 1000}, Case{300, 0, 1000, 1000}}) {
    PropertyTree tree;
    tree.set_client_size(c.width, c.height);
    tree.SetColumn(c.x);
    EXPECT_EQ(tree.GetColumn(), c.column) << c.width << "x" << c.height << " x " << c.x;
  }
}

TEST_F(DialogTree, HitTestTellsTheRowParts) {
  struct Case {
    int x, y, hit;
  };
  // With the column at 80, a property row's divider takes in x 75 to 85, both included, and 86 is
  // already the value. The rows end at y 104, so 105 hits nothing.
  for (const Case c : {Case{6, 8, hit::button},  // Info's expand button
                       Case{40, 8, hit::label},  // Info's label
                       Case{78, 8, hit::label},  // no divider on a category row
                       Case{200, 8, hit::value}, // category rows have a value column too
                       Case{40, 25, hit::label}, Case{75, 25, hit::divider}, Case{85, 25, hit::divider},
                       Case{86, 25, hit::value}, Case{6, 25, hit::label}, // no children, no button
                       Case{40, 104, hit::label}, Case{40, 105, hit::nowhere}, Case{40, -1, hit::nowhere}}) {
    EXPECT_EQ(tree.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  }
  // At a height of 200 all 105 pixels of rows fit and there is nothing to scroll, so the area is
  // made smaller first. With the offset 21, y 5 is row position 26, inside Comment's 21..41.
  tree.set_client_size(300, 40);
  tree.set_scroll_offset(21); // Comment is the first row shown now
  EXPECT_EQ(tree.scroll_offset(), 21);
  EXPECT_EQ(tree.item_at(40, 5), comment);
}

TEST_F(DialogTree, DraggingTheDividerSetsTheColumnWithinItsBounds) {
  struct Case {
    int release_x, column;
  };
  // A drag has tighter bounds than SetColumn: 41 on the left and 300 - 25 = 275 on the right, so a
  // release at 30 gives 41 and one at 290 gives 275.
  for (const Case c : {Case{30, 41}, Case{40, 41}, Case{41, 41}, Case{120, 120}, Case{290, 275}}) {
    // Each case puts the column back to 80, because the press has to land on the divider. It is
    // made at y 25, in Comment's row, as category rows have no divider.
    tree.SetColumn(80);
    tree.left_button_down(80, 25);
    ASSERT_TRUE(tree.dragging_column());
    tree.mouse_move(c.release_x, 25);
    // While dragging, drag_x stays 2 left of the pointer, but the column set on release comes from
    // the pointer itself: 120 gives a drag_x of 118 and a column of 120.
    EXPECT_EQ(tree.drag_x(), c.release_x - 2);
    tree.left_button_up(c.release_x, 25);
    EXPECT_FALSE(tree.dragging_column());
    EXPECT_EQ(tree.GetColumn(), c.column) << c.release_x;
  }
  EXPECT_EQ(target.count(code::divider), 5);

  // The divider notice is sent on the press, so a refusal stops the drag from starting and the
  // later release leaves the column alone.
  target.refuse[code::divider] = true;
  tree.SetColumn(80);
  tree.left_button_down(80, 25);
  EXPECT_FALSE(tree.dragging_column());
  tree.left_button_up(30, 25);
  EXPECT_EQ(tree.GetColumn(), 80);
}

TEST_F(DialogTree, ClickingAValueActivatesOnlyAnEditableRowNobodyRefused) {
  // The selection is reported before the value click. A read-only row takes the focus and sends
  // both notices, but its editor stays closed.
  tree.left_button_down(200, 50); // Locked's value
  EXPECT_TRUE(locked->IsSelected());
  EXPECT_EQ(tree.GetFocusedItem(), locked);
  EXPECT_FALSE(locked->IsActivated());
  EXPECT_FALSE(host.saw("show Locked"));
  EXPECT_EQ(target.notices, (std::vector<Notice>{{code::selection, locked->GetItemID()},
                                                 {code::value_click, locked->GetItemID()}}));

  tree.left_button_down(200, 25); // Comment's value
  EXPECT_FALSE(locked->IsSelected());
  EXPECT_TRUE(comment->IsActivated());
  EXPECT_TRUE(host.saw("show Comment"));

  comment->CommitChanges();
  comment->CommitChanges(); // reported once only
  EXPECT_FALSE(comment->IsActivated());
  EXPECT_EQ(target.count(code::committed), 1);
  EXPECT_TRUE(host.saw("hide Comment"));

  // The earlier activation left "show Comment" in the log, which would spoil the check for its
  // absence below.
  host.log.clear();
  target.refuse[code::value_click] = true;
  tree.left_button_down(200, 25);
  EXPECT_FALSE(comment->IsActivated());
  EXPECT_FALSE(host.saw("show Comment"));
  // Refusing the value click holds back only the editor; the row keeps the focus.
  EXPECT_EQ(tree.GetFocusedItem(), comment);

  tree.left_button_down(40, 25); // the label selects without activating
  EXPECT_FALSE(comment->IsActivated());
  // The rows end at y 104, so a click at 150 clears the focus and is reported as a selection with
  // no item, id 0.
  tree.left_button_down(40, 150); // below the rows: nothing focused
  EXPECT_EQ(tree.GetFocusedItem(), nullptr);
  EXPECT_FALSE(comment->IsSelected());
  EXPECT_EQ(target.notices.back(), (Notice{code::selection, 0}));
}

TEST_F(DialogTree, RefusedExpandingKeepsTheRowAsItIs) {
  target.refuse[code::expanding] = true;
  tree.left_button_down(6, 8); // Info's button
  tree.double_click(40, 8);    // Info's label
  // The arrow keys act on the focused row, so Info needs the focus before Left can ask to collapse
  // it. Button, label and key each ask once, which makes the three expanding notices counted
  // below.
  tree.SetFocusedItem(info);
  tree.key(Key::left); // refused: acts as Up, at the top nothing changes
  EXPECT_TRUE(info->IsExpanded());
  EXPECT_EQ(target.count(code::expanding), 3);
  EXPECT_EQ(tree.displayed().size(), 5u);

  target.refuse.clear();
  // Collapsing Info leaves Info, More and Plain. More moves up from 63 to 21, so y 25 now falls on
  // it.
  tree.left_button_down(6, 8);
  EXPECT_FALSE(info->IsExpanded());
  EXPECT_FALSE(comment->IsExpanded()); // the descendants follow
  EXPECT_EQ(tree.displayed().size(), 3u);
  EXPECT_EQ(tree.HitTest(40, 25), hit::label); // "More" moved up
  EXPECT_EQ(tree.item_at(40, 25), more);
  // Info still has the focus from SetFocusedItem, as a click on the button doesn't move it; Right
  // therefore opens Info again.
  tree.key(Key::right);
  EXPECT_TRUE(info->IsExpanded());
}

TEST_F(DialogTree, CollapsingAroundTheFocusedRowClearsTheFocus) {
  tree.left_button_down(40, 25); // Comment
  ASSERT_EQ(tree.GetFocusedItem(), comment);
  target.notices.clear();
  // The focus can't stay on a row that is no longer displayed. It goes to no item, not to the
  // parent, and the selection notice with id 0 follows the expanding notice.
  tree.left_button_down(6, 8); // collapse Info
  EXPECT_EQ(tree.GetFocusedItem(), nullptr);
  EXPECT_FALSE(comment->IsSelected());
  EXPECT_EQ(target.notices, (std::vector<Notice>{{code::expanding, info->GetItemID()}, {code::selection, 0}}));
}

TEST_F(DialogTree, DoubleClicksExpandFromTheLabelAndTheButtonOnly) {
  tree.double_click(200, 25); // a property row without children: nothing
  EXPECT_EQ(tree.GetFocusedItem(), nullptr);
  tree.double_click(6, 8); // the button: toggles, the selection stays
  EXPECT_FALSE(info->IsExpanded());
  EXPECT_EQ(tree.GetFocusedItem(), nullptr);
  tree.double_click(200, 8); // anywhere on a category row: focus, then toggle
  EXPECT_TRUE(info->IsExpanded());
  EXPECT_EQ(tree.GetFocusedItem(), info);
  // The single selection notice comes from the last double click; the two before it left the focus
  // as it was.
  EXPECT_EQ(target.count(code::selection), 1);
}

TEST_F(DialogTree, DoubleClickOnTheDividerFitsTheWidestLabel) {
  // The measure gives 10 pixels per byte, so "Comment" is 70 wide and "Locked" 60, and the wider
  // one decides.
  tree.set_text_measure([](const std::string& text, bool) { return static_cast<int>(text.size()) * 10; });
  tree.double_click(80, 25);
  // The labels of Comment and Locked start at 18 (the gutter, the row's indent and 2);
  // "Comment" is 70 wide.
  EXPECT_EQ(tree.GetColumn(), 18 + 70 + 5);
  tree.set_client_size(110, 200);
  // The first fit moved the divider to 93, so the second double click has to be made there. The
  // fit would be 93 again, but the narrower area limits it to 110 - 25 = 85.
  tree.double_click(93, 25);
  EXPECT_EQ(tree.GetColumn(), 110 - 25);
}

TEST_F(DialogTree, KeysMoveTheFocusThroughTheDisplayedRows) {
  // With nothing focused yet, Down goes to the first row.
  tree.key(Key::down);
  EXPECT_EQ(tree.GetFocusedItem(), info);
  tree.key(Key::up);
  EXPECT_EQ(tree.GetFocusedItem(), info); // at the top nothing changes
  tree.key(Key::end);
  EXPECT_EQ(tree.GetFocusedItem(), plain);
  tree.key(Key::down);
  EXPECT_EQ(tree.GetFocusedItem(), plain);
  tree.key(Key::home);
  EXPECT_EQ(tree.GetFocusedItem(), info);
  EXPECT_TRUE(info->IsSelected());

  tree.key(Key::tab); // only from a property row
  EXPECT_EQ(tree.GetFocusedItem(), info);
  tree.key(Key::down);
  // Tab moves from one property row to the next and opens its editor unless the row is read-only.
  // The second argument, true, makes it go backwards.
  tree.key(Key::tab);
  EXPECT_EQ(tree.GetFocusedItem(), locked);
  EXPECT_FALSE(locked->IsActivated()); // read-only
  tree.key(Key::tab, true);
  EXPECT_EQ(tree.GetFocusedItem(), comment);
  EXPECT_TRUE(comment->IsActivated());
  // The editor that Tab opened is closed first, so that the next check shows Enter opening it by
  // itself.
  comment->CommitChanges();
  tree.key(Key::enter);
  EXPECT_TRUE(comment->IsActivated());

  PropertyTree empty;
  empty.key(Key::up);
  EXPECT_EQ(empty.GetFocusedItem(), nullptr);
  // A disabled tree ignores keys: Home would otherwise move the focus from Comment to Info.
  tree.set_enabled(false);
  tree.key(Key::home);
  EXPECT_EQ(tree.GetFocusedItem(), comment);
}

TEST_F(DialogTree, ScrollingStaysInTheRangeAndFollowsTheFocus) {
  tree.set_client_size(300, 50); // 105 pixels of rows, a page of 51
  // Offsets outside the range are clamped, not refused: the largest is 105 - 51 = 54. One wheel
  // step of -120 moves down by 21, a row's height.
  tree.set_scroll_offset(500);
  EXPECT_EQ(tree.scroll_offset(), 105 - 51);
  tree.set_scroll_offset(-5);
  EXPECT_EQ(tree.scroll_offset(), 0);
  tree.wheel(-120);
  EXPECT_EQ(tree.scroll_offset(), 21);
  tree.wheel(120);
  EXPECT_EQ(tree.scroll_offset(), 0);
  tree.key(Key::end);
  EXPECT_EQ(tree.scroll_offset(), 105 - 51);
  // At offset 54, y 49 is row position 103, inside Plain's 84..104: End has scrolled the last row
  // fully into view.
  EXPECT_EQ(tree.item_at(40, 49), plain);

  tree.set_client_size(300, 500); // all rows fit: back to the top, the wheel does nothing
  EXPECT_EQ(tree.scroll_offset(), 0);
  tree.wheel(-120);
  EXPECT_EQ(tree.scroll_offset(), 0);
}

TEST_F(DialogTree, SetFocusedItemOpensTheWayToTheRow) {
  info->Expand(false);
  // Focusing a row under a collapsed parent expands the parent, so the focused row is displayed.
  tree.SetFocusedItem(comment);
  EXPECT_TRUE(info->IsExpanded());
  EXPECT_TRUE(tree.is_displayed(comment));
}

TEST_F(DialogTree, DeletingAnItemTakesItsSubtreeAndItsFocus) {
  tree.left_button_down(40, 25);
  ASSERT_EQ(tree.GetFocusedItem(), comment);
  const int info_id = info->GetItemID();
  const int comment_id = comment->GetItemID();
  const int locked_id = locked->GetItemID();
  target.notices.clear();
  tree.DeleteItem(info);
  EXPECT_EQ(tree.GetFocusedItem(), nullptr);
  EXPECT_EQ(tree.FindItem(info_id), nullptr);
  EXPECT_EQ(tree.FindItem(comment_id), nullptr);
  EXPECT_TRUE(host.saw("destroy Comment"));
  EXPECT_TRUE(host.saw("destroy Locked"));
  EXPECT_EQ(tree.displayed().size(), 2u);
  // Notices go from the parent to its children in order. Losing the focus through deletion sends
  // no selection notice, unlike losing it through a collapse.
  EXPECT_EQ(target.notices, (std::vector<Notice>{{code::deleting, info_id}, {code::deleting, comment_id},
                                                 {code::deleting, locked_id}}));
}

TEST(PropertyTreeEditors, EditorsAreMadeOnceAndOnlyForInsertedItems) {
  PropertyTree tree;
  RecordingHost host;
  tree.set_editor_host(&host);
  CPropertyTreeEditItem loose;
  EXPECT_FALSE(loose.CreateEditItem(0));
  EXPECT_FALSE(loose.has_editor());

  auto* top = tree.insert<CPropertyTreeItem>();
  auto* edit = tree.insert<CPropertyTreeEditItem>(top);
  edit->SetLabelText("comment");
  EXPECT_TRUE(edit->CreateEditItem(edit_flag::multi_line, edit_style::want_return | edit_style::auto_vscroll));
  // The second call fails and changes nothing: the style of the first is kept, as wants_return
  // shows, and the host is asked for one editor only.
  EXPECT_FALSE(edit->CreateEditItem(0));
  EXPECT_EQ(edit->GetItemHeight(), CPropertyTreeEditItem::multi_line_height);
  EXPECT_TRUE(edit->wants_return());
  EXPECT_EQ(host.log, std::vector<std::string>{"create comment"});

  auto* date = tree.insert<CPropertyTreeDateItem>(top);
  EXPECT_TRUE(date->CreateDateItem("d.MM.yyyy"));
  EXPECT_FALSE(date->CreateDateItem("hh:mm"));
  EXPECT_EQ(date->format(), "d.MM.yyyy");
  EXPECT_EQ(date->GetItemHeight(), CPropertyTreeItem::default_row_height);

  auto* secret = tree.insert<CPropertyTreeEditItem>(top);
  secret->CreateEditItem(edit_flag::password);
  // In UTF-8 this text is five bytes but four characters, and the row draws four stars. GetText
  // still returns the real text.
  secret->SetText("pä55");
  EXPECT_EQ(secret->display_text(), "****");
  EXPECT_EQ(secret->GetText(), "pä55");
}

} // namespace
} // namespace proptree
