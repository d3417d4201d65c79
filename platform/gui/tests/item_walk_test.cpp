// The item walk over a window with the fault it is made for planted: a list that acts on a
// double click in its own mouse handler, which the keys that stand for a double click never
// reach. The walk must name every item of that list for both keys, and nothing of the sound
// list beside it, whose items it must walk all the same.

#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/item_walk.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the window's lists did since the walk last asked.
struct brought_up_log {
  std::string seen;
  std::string take() { return std::exchange(seen, {}); }
};

// A list that opens its item on a double click through the view's signal and shows a menu for
// it on a right click, as every list of the suite does.
QListWidget* sound_list(brought_up_log& log, const QString& name) {
  auto* list = new QListWidget;
  list->setAccessibleName(name);
  list->addItems({"Alpha", "Beta", "Gamma"});
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(list, &QListWidget::itemDoubleClicked, list, [&log](QListWidgetItem* item) {
    log.seen += "opened " + item->text().toStdString() + ";";
  });
  QObject::connect(list, &QWidget::customContextMenuRequested, list, [&log, list](const QPoint& at) {
    if (const QListWidgetItem* item = list->itemAt(at))
      log.seen += "menu of " + item->text().toStdString() + ";";
  });
  return list;
}

// The planted fault: a list that opens its item in a double-click handler of its own.
class own_double_click_list : public QListWidget {
public:
  explicit own_double_click_list(brought_up_log& log) : m_log(log) {
    setAccessibleName("Planted");
    addItems({"One", "Two"});
  }

protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QListWidget::mouseDoubleClickEvent(event);
    if (const QListWidgetItem* item = itemAt(event->position().toPoint()))
      m_log.seen += "opened " + item->text().toStdString() + ";";
  }

private:
  brought_up_log& m_log;
};

class ItemWalk : public ::testing::Test {
protected:

  // Shows window with the lists, walks it and answers the walk.
  zov::gui::testing::ItemWalk walk(const std::vector<QWidget*>& lists) {
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* list : lists)
      layout->addWidget(list);
    EXPECT_TRUE(zov::gui::testing::show_active(window));
    return zov::gui::testing::walk_item_keys(window, [this] { return log.take(); });
  }

  zov::gui::Application& app = zov::gui::testing::test_app(); // before the window
  brought_up_log log;
  QWidget window;
};

TEST_F(ItemWalk, WalksEveryItemOfEveryListAndFindsNoFaultInSoundLists) {
  const zov::gui::testing::ItemWalk walked = walk({sound_list(log, "First"), sound_list(log, "Second")});
  EXPECT_EQ(walked.views, 2);
  EXPECT_EQ(walked.items, 6);
  EXPECT_EQ(walked.opening, 6);
  EXPECT_TRUE(walked.mismatches.empty()) << walked.mismatches.front();
}

TEST_F(ItemWalk, NamesEachItemOfAListThatTheKeysDoNotReach) {
  const zov::gui::testing::ItemWalk walked = walk({sound_list(log, "Sound"), new own_double_click_list(log)});
  std::string named;
  for (const std::string& mismatch : walked.mismatches)
    named += mismatch + "\n";
  EXPECT_EQ(named, "QListWidget \"Planted\" / One: Return: mouse [opened One;] keys []\n"
                   "QListWidget \"Planted\" / One: Enter: mouse [opened One;] keys []\n"
                   "QListWidget \"Planted\" / Two: Return: mouse [opened Two;] keys []\n"
                   "QListWidget \"Planted\" / Two: Enter: mouse [opened Two;] keys []\n");
  EXPECT_EQ(walked.items, 5);
}

} // namespace
