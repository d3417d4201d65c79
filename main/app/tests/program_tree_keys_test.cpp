// The program tree by the keyboard, online against the simulated relay with the plug-in: Enter
// on an item opens what a double click on it opens, window or dialog, for every item of the
// tree, and a window opened so has the focus in its list or tree.

#include "main/app/c_prog_tree.h"
#include "main/app/halvane_ids.h"
#include "main/app/tests/connecting_halvane_test.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_connect_steps.h"
#include "platform/gui/child_frame.h"
#include "platform/gui/doc_manager.h"
#include "platform/gui/document.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/event_pump.h"

#include <QAbstractItemView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zov::gui::ModalScripts;

// What opening an item brought up: the windows open afterwards, the dialogs that ran and the
// messages shown.
struct opened {
  std::vector<std::string> windows;
  std::vector<int> dialogs;
  std::vector<std::string> messages;

  bool operator==(const opened&) const = default;
  bool empty() const { return windows.empty() && dialogs.empty() && messages.empty(); }
};

std::ostream& operator<<(std::ostream& out, const opened& seen) {
  out << "windows:";
  for (const std::string& window : seen.windows)
    out << " [" << window << "]";
  out << " dialogs:";
  for (int dialog : seen.dialogs)
    out << " " << dialog;
  out << " messages:";
  for (const std::string& message : seen.messages)
    out << " [" << message << "]";
  return out;
}

class ProgramTreeKeys : public halvane_test::ConnectingHalvaneTest {
protected:
  ProgramTreeKeys() : ConnectingHalvaneTest(prefs::language_german) {}

  void SetUp() override {
    ConnectingHalvaneTest::SetUp();
    ASSERT_TRUE(zov::gui::testing::show_active(frame()));
    ModalScripts::expect(c_connect_dlg::DialogId, [](QDialog& d) {
      auto& dialog = static_cast<c_connect_dlg&>(d);
      while (dialog.timers().running(c_connect_steps::TimerId))
        dialog.timers().fire(c_connect_steps::TimerId);
      return dialog.result();
    });
    ASSERT_TRUE(run(halvane::cmd::Connect));
    ASSERT_EQ(app->state(), CHalvaneApp::Online);
  }

  QTreeWidget& tree() { return *c_prog_tree::instance()->tree_ctrl(); }

  std::vector<QTreeWidgetItem*> items() {
    std::vector<QTreeWidgetItem*> all;
    for (QTreeWidgetItemIterator it(&tree()); *it; ++it)
      all.push_back(*it);
    return all;
  }

  // Makes item the tree's current one, in sight, with the tree holding the focus.
  void choose(QTreeWidgetItem* item) {
    tree().collapseAll();
    for (QTreeWidgetItem* folder = item->parent(); folder; folder = folder->parent())
      folder->setExpanded(true);
    tree().scrollToItem(item, QAbstractItemView::PositionAtTop);
    tree().setCurrentItem(item);
    tree().setFocus();
    zov::gui::testing::process_pending();
  }

  // What came up since the last forget(), then closes it all.
  opened what_opened() {
    zov::gui::testing::process_pending();
    opened seen;
    for (zov::gui::Document* document : zov::gui::DocManager::current()->documents())
      seen.windows.push_back(document->title());
    seen.dialogs = ModalScripts::unscripted_runs();
    seen.messages = box_texts();
    zov::gui::DocManager::current()->close_all_documents();
    zov::gui::testing::process_pending();
    forget();
    return seen;
  }

  void forget() {
    ModalScripts::reset();
    ModalScripts::refuse_unscripted(true);
    ui.clear();
  }

  void double_click(QTreeWidgetItem* item) {
    choose(item);
    // On the item's text, near its start: a long item reaches past the visible part of the tree.
    const QRect rect = tree().visualItemRect(item);
    const QPoint at(std::min(rect.center().x(), rect.left() + 30), rect.center().y());
    ASSERT_TRUE(tree().viewport()->rect().contains(at));
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, at);
  }

  // A window opened by the key has the focus in its list or tree, where the arrows go on.
  void expect_focus_in_its_list() {
    zov::gui::testing::process_pending();
    zov::gui::ChildFrame* child = frame().active_child();
    QWidget* view = child ? child->widget() : nullptr;
    if (!view || !view->findChild<QAbstractItemView*>())
      return;
    // The main window's focus, which has the keys while the window is active.
    QWidget* focus = frame().focusWidget();
    EXPECT_TRUE(qobject_cast<QAbstractItemView*>(focus) && view->isAncestorOf(focus))
        << (focus ? focus->metaObject()->className() : "no focus");
  }

  void press_enter(QTreeWidgetItem* item, Qt::Key key) {
    choose(item);
    QTest::keyClick(&tree(), key);
  }
};

TEST_F(ProgramTreeKeys, EnterOnEveryItemOpensWhatADoubleClickOpens) {
  const std::vector<QTreeWidgetItem*> all = items();
  ASSERT_GT(all.size(), 20u) << "the relay's tree is filled";
  int windows = 0, dialogs = 0;
  forget();
  for (QTreeWidgetItem* item : all) {
    const std::string text = item->text(0).toStdString();
    SCOPED_TRACE(text + " (" + std::to_string(c_prog_tree::item_data(item)) + ")");
    double_click(item);
    const opened by_mouse = what_opened();
    press_enter(item, Qt::Key_Return);
    expect_focus_in_its_list();
    EXPECT_EQ(what_opened(), by_mouse);
    press_enter(item, Qt::Key_Enter); // the key of the number block
    EXPECT_EQ(what_opened(), by_mouse);
    windows += by_mouse.windows.empty() ? 0 : 1;
    dialogs += by_mouse.dialogs.empty() ? 0 : 1;
  }
  EXPECT_GT(windows, 10) << "items that open windows were among them";
  EXPECT_GT(dialogs, 0) << "items that open dialogs were among them";
}

} // namespace
