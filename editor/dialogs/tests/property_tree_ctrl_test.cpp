// The property tree control on its window: clicks, drags and keys reach the tree, the rows
// and the in-place editors follow it.
#include "common/controls/c_property_tree_ctrl.h"
#include "common/controls/tests/typed_numbers.h"

#include "editor/dialogs/tests/dialog_test_support.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pentrix {
namespace {

using namespace proptree;
using zov::controls::CPropertyTreeCtrl;

class Target : public NotifyTarget {
public:
  long on_tree_notify(int, int code, CPropertyTreeItem*) override {
    codes.push_back(code);
    return refused.contains(code) ? 1 : 0;
  }
  int count(int code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
  std::vector<int> codes;
  std::set<int> refused;
};

// A dialog's tree: "Info" with the edit row "Name" and the read-only row "Locked", then the
// category "When" with a date and a time row. Rows are 21 pixels high, the column at 80.
struct TreeWindow : ::testing::Test, testing::WithApplication {
  TreeWindow() {
    testing::use_texts(testing::Language::english);
    window.resize(320, 240);
    ctrl = new CPropertyTreeCtrl(&window);
    ctrl->Create(QRect(10, 10, 300, 220), tree_style::grey_gutter | tree_style::grey_categories, 101);
    ctrl->SetNotify(true, &target);
    ctrl->SetColumn(80);
    info = ctrl->insert<CPropertyTreeItem>();
    info->SetLabelText("Info");
    name = ctrl->insert<CPropertyTreeEditItem>(info);
    name->SetLabelText("Name");
    name->CreateEditItem(0);
    name->SetText("first");
    locked = ctrl->insert<CPropertyTreeEditItem>(info);
    locked->SetLabelText("Locked");
    locked->CreateEditItem(0);
    locked->SetText("fixed");
    locked->ReadOnly(true);
    when = ctrl->insert<CPropertyTreeItem>();
    when->SetLabelText("When");
    date = ctrl->insert<CPropertyTreeDateItem>(when);
    date->SetLabelText("Date");
    date->CreateDateItem("d.MM.yyyy");
    time = ctrl->insert<CPropertyTreeDateItem>(when);
    time->SetLabelText("Time");
    time->CreateDateItem("hh:mm");
    ctrl->ExpandAllItems();
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    target.codes.clear();
  }

  QWidget* viewport() const { return ctrl->list()->viewport(); }
  void click(int x, int y) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(x, y)); }

  QWidget window;
  Target target;
  CPropertyTreeCtrl* ctrl;
  CPropertyTreeItem* info;
  CPropertyTreeEditItem* name;
  CPropertyTreeEditItem* locked;
  CPropertyTreeItem* when;
  CPropertyTreeDateItem* date;
  CPropertyTreeDateItem* time;
};

TEST_F(TreeWindow, RowsMirrorTheItemsForAssistiveTools) {
  QTreeWidget* list = ctrl->list();
  ASSERT_EQ(list->topLevelItemCount(), 2);
  QTreeWidgetItem* info_row = list->topLevelItem(0);
  EXPECT_EQ(info_row->text(0), "Info");
  ASSERT_EQ(info_row->childCount(), 2);
  EXPECT_EQ(info_row->child(0)->text(0), "Name");
  EXPECT_EQ(info_row->child(0)->text(1), "first");
  EXPECT_TRUE(info_row->isExpanded());
  EXPECT_EQ(ctrl->editor(*name)->accessibleName(), "Name");
  EXPECT_EQ(ctrl->list()->columnWidth(0), 80);
  // The rows stand where the tree's hit test finds them.
  EXPECT_EQ(list->visualItemRect(info_row->child(1)).top(), 42);
  EXPECT_EQ(ctrl->HitTest(QPoint(100, 45)), hit::value);
}

TEST_F(TreeWindow, ClickingAValueOpensTheEditorUnlessTheRowIsReadOnly) {
  click(150, 50); // Locked's value
  EXPECT_EQ(ctrl->GetFocusedItem(), locked);
  EXPECT_FALSE(ctrl->editor(*locked)->isVisible());
  EXPECT_EQ(target.codes, (std::vector<int>{code::selection, code::value_click}));

  click(150, 30); // Name's value
  QWidget* editor = ctrl->editor(*name);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->geometry(), ctrl->value_rect(*name));
  EXPECT_GE(editor->geometry().left(), 85);
  QTest::keyClicks(editor, "new ");
  EXPECT_EQ(name->GetText(), "new first"); // the caret starts at the beginning

  click(40, 50); // back to the list: the edit is committed once
  EXPECT_FALSE(editor->isVisible());
  EXPECT_FALSE(name->IsActivated());
  EXPECT_EQ(target.count(code::committed), 1);
  EXPECT_EQ(ctrl->row(*name)->text(1), "new first");
}

TEST_F(TreeWindow, EnterCommitsALineButBreaksAMultiLineCommentThatWantsIt) {
  click(150, 30);
  QTest::keyClick(ctrl->editor(*name), Qt::Key_Return);
  EXPECT_FALSE(name->IsActivated());
  EXPECT_EQ(target.count(code::committed), 1);

  auto* comment = ctrl->insert<CPropertyTreeEditItem>(info);
  comment->SetLabelText("Comment");
  comment->CreateEditItem(edit_flag::multi_line, edit_style::want_return | edit_style::auto_vscroll);
  comment->SetText("one");
  EXPECT_EQ(comment->GetItemHeight(), 75);
  ctrl->SetFocusedItem(comment);
  comment->Activate();
  auto* text = qobject_cast<QPlainTextEdit*>(ctrl->editor(*comment));
  ASSERT_NE(text, nullptr);
  text->moveCursor(QTextCursor::End);
  QTest::keyClick(text, Qt::Key_Return);
  QTest::keyClicks(text, "two");
  EXPECT_TRUE(comment->IsActivated());
  EXPECT_EQ(comment->GetText(), "one\ntwo");
  EXPECT_EQ(target.count(code::committed), 1);
}

// A row of digits edits a whole number: each slip of the table is refused as typed, and the
// item holds the number the field shows, never one made of the keys after the slip.
TEST_F(TreeWindow, ARowOfDigitsTakesTheTypedWholeNumberWithItsSlipRefused) {
  using namespace zov::controls::testing;
  auto* count = ctrl->insert<CPropertyTreeEditItem>(info);
  count->SetLabelText("Count");
  count->CreateEditItem(edit_flag::digits);
  for (const number_language language : number_languages) {
    const number_locale locale(language);
    for (const typed_number& c : typed_numbers) {
      SCOPED_TRACE(c.keys);
      count->SetText("42");
      ctrl->SetFocusedItem(count);
      count->Activate();
      auto* field = qobject_cast<CNumEdit*>(ctrl->editor(*count));
      ASSERT_NE(field, nullptr);
      const typed_outcome outcome = outcome_in(c, 0u);
      EXPECT_EQ(type_over(*field, c.keys, typing::burst), refusals_of(c.keys, outcome.refused_from, outcome.key_alone, typing::burst));
      EXPECT_EQ(count->GetText(), outcome.shown);
      press_return_after_typing(*field);
    }
  }
}

TEST_F(TreeWindow, DraggingTheDividerToThirtyGivesFortyOne) {
  QTest::mousePress(viewport(), Qt::LeftButton, {}, QPoint(80, 30));
  ASSERT_TRUE(ctrl->tree().dragging_column());
  QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), viewport()->mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport(), &move);
  QTest::mouseRelease(viewport(), Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(ctrl->GetColumn(), 41);
  EXPECT_EQ(ctrl->list()->columnWidth(0), 41);
  EXPECT_EQ(ctrl->value_rect(*name).left(), 46);
  EXPECT_EQ(target.codes, (std::vector<int>{code::divider}));
}

TEST_F(TreeWindow, ARefusedExpandKeepsTheRowsOpen) {
  target.refused.insert(code::expanding);
  click(6, 8); // Info's expand button
  EXPECT_TRUE(info->IsExpanded());
  EXPECT_TRUE(ctrl->row(*info)->isExpanded());
  EXPECT_EQ(target.codes, (std::vector<int>{code::expanding}));

  target.refused.clear();
  click(6, 8);
  EXPECT_FALSE(info->IsExpanded());
  EXPECT_FALSE(ctrl->row(*info)->isExpanded());
  // "When" moved up to the second row.
  click(40, 30);
  EXPECT_EQ(ctrl->GetFocusedItem(), when);
}

TEST_F(TreeWindow, KeysOfTheListMoveTheFocus) {
  ctrl->list()->setFocus();
  QTest::keyClick(ctrl->list(), Qt::Key_Down);
  EXPECT_EQ(ctrl->GetFocusedItem(), info);
  QTest::keyClick(ctrl->list(), Qt::Key_Down);
  QTest::keyClick(ctrl->list(), Qt::Key_Tab);
  EXPECT_EQ(ctrl->GetFocusedItem(), locked);
  QTest::keyClick(ctrl->list(), Qt::Key_End);
  EXPECT_EQ(ctrl->GetFocusedItem(), time);
}

TEST_F(TreeWindow, DateAndTimeRowsEditThroughTheirPickers) {
  const QDateTime moment(QDate(2026, 3, 7), QTime(14, 5));
  ctrl->set_date_time(*date, moment);
  ctrl->set_date_time(*time, moment);
  EXPECT_EQ(date->GetText(), "7.03.2026");
  EXPECT_EQ(time->GetText(), "14:05");
  EXPECT_EQ(ctrl->row(*date)->text(1), "7.03.2026");

  date->Activate();
  auto* picker = qobject_cast<QDateTimeEdit*>(ctrl->editor(*date));
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isVisible());
  EXPECT_EQ(picker->date(), QDate(2026, 3, 7));
  picker->setDate(QDate(2026, 12, 24));
  EXPECT_EQ(date->GetText(), "24.12.2026");
  EXPECT_EQ(ctrl->date_time(*date).date(), QDate(2026, 12, 24));

  auto* clock = qobject_cast<QDateTimeEdit*>(ctrl->editor(*time));
  ASSERT_NE(clock, nullptr);
  clock->setTime(QTime(9, 30));
  EXPECT_EQ(time->GetText(), "09:30");
}

TEST_F(TreeWindow, DeletingAllItemsEmptiesTheRowsAndStartsTheIdsAtTwo) {
  QPointer<QWidget> editor = ctrl->editor(*name);
  ctrl->DeleteAllItems();
  EXPECT_EQ(ctrl->list()->topLevelItemCount(), 0);
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(target.count(code::deleting), 7); // all, and six items
  auto* again = ctrl->insert<CPropertyTreeItem>();
  EXPECT_EQ(again->GetItemID(), 2);
  EXPECT_EQ(ctrl->list()->topLevelItemCount(), 1);
}

// The pixel rows of label's cell that show its text: every pixel row with a pixel of neither the
// row's ground nor the highlight's (the lines between rows are of neither either, and are the
// same in both of the states compared). White text drawn beside the highlight is lost on the
// white ground.
int text_rows(CPropertyTreeCtrl& ctrl, QTreeWidgetItem& row) {
  QWidget* viewport = ctrl.list()->viewport();
  const QImage cell = viewport->grab(ctrl.list()->visualItemRect(&row).adjusted(0, 0, 0, 0)).toImage();
  const QColor ground = ctrl.palette().color(QPalette::Base), highlight = ctrl.palette().color(QPalette::Highlight);
  int rows = 0;
  for (int y = 0; y < cell.height(); ++y) {
    bool text = false;
    for (int x = proptree::PropertyTree::gutter + 2; x < std::min(cell.width(), 79) && !text; ++x) {
      const QColor pixel = cell.pixelColor(x, y);
      text = pixel != ground && pixel != highlight;
    }
    rows += text ? 1 : 0;
  }
  return rows;
}

// A selected label stands on its highlight with the marks of its capitals: the dots of Ö drawn
// in the highlight's text colour stay on the highlight.
TEST_F(TreeWindow, ASelectedLabelShowsTheMarksOfCapitalsOnItsHighlight) {
  name->SetLabelText("ÖÜÄ Name");
  ctrl->list()->viewport()->update();
  zov::gui::testing::process_pending();
  QTreeWidgetItem& row = *ctrl->list()->topLevelItem(0)->child(0);
  const int unselected = text_rows(*ctrl, row);
  ctrl->SetFocusedItem(name);
  name->Select(true);
  ctrl->list()->viewport()->update();
  zov::gui::testing::process_pending();
  ASSERT_TRUE(name->IsSelected());
  EXPECT_GT(unselected, 0);
  EXPECT_EQ(text_rows(*ctrl, row), unselected);
}

TEST(TreeDescriptionPane, ShowsTheFocusedItemOrThePlaceholders) {
  testing::WithApplication application;
  testing::use_texts(testing::Language::english);
  QWidget window;
  window.resize(300, 200);
  auto* ctrl = new CPropertyTreeCtrl(&window);
  ctrl->Create(QRect(0, 0, 300, 200), tree_style::info_pane | tree_style::placeholder, 101);
  window.show();
  QWidget* pane = zov::gui::find_control(ctrl, CPropertyTreeCtrl::info_id);
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->isVisible());
  EXPECT_EQ(pane->height(), CPropertyTreeCtrl::info_height);
  EXPECT_EQ(ctrl->list()->height(), 200 - CPropertyTreeCtrl::info_height);
  EXPECT_EQ(pane->accessibleName(), "No Item Selected");
  EXPECT_EQ(pane->accessibleDescription(), "Select an item to see its description.");

  auto* category = ctrl->insert<CPropertyTreeItem>();
  category->SetLabelText("Switchgear");
  auto* row = ctrl->insert<CPropertyTreeItem>(category);
  row->SetLabelText("Number");
  row->SetInfoText("The switchgear's number, 1 to 5.");
  ctrl->SetFocusedItem(row);
  EXPECT_EQ(pane->accessibleName(), "Number");
  EXPECT_EQ(pane->accessibleDescription(), "The switchgear's number, 1 to 5.");

  // Without the placeholder style the pane stays empty while nothing is focused.
  ctrl->tree().set_tree_style(tree_style::info_pane);
  ctrl->SetFocusedItem(nullptr);
  EXPECT_EQ(pane->accessibleName(), "");
}

} // namespace
} // namespace pentrix
