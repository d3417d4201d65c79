// The keys on the items of every item view: Return and Enter do what a double click does, the
// Menu key and Shift+F10 what a right click does, on views of every kind the programs use
// (item widgets and model views, double-click signals, a right press handled by the view, a
// custom context menu); where a double click means nothing, Return keeps its way to the
// dialog's default button. An activated view hands its focus to its list.

#include "platform/gui/item_view_keys.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/view.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QTreeWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using zov::gui::testing::process_pending;

// A tree that acts on the right button's press, as the parameter trees do.
class RightPressTree : public QTreeWidget {
public:
  std::vector<std::string> pressed;

protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton)
      if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
        pressed.push_back(item->text(0).toStdString());
    QTreeWidget::mousePressEvent(event);
  }
};

// A dialog with one item view above an OK button that is its default.
struct ViewDialog {
  explicit ViewDialog(QAbstractItemView* made) : view(made) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(view);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(ok);
    dialog.show();
    view->setFocus();
    process_pending();
  }
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(view, Qt::Key(key), modifiers);
    process_pending();
  }

  QDialog dialog;
  QAbstractItemView* view;
};

QTreeWidget* tree_of(std::initializer_list<const char*> texts, QTreeWidget* tree = new QTreeWidget) {
  tree->setHeaderHidden(true);
  for (const char* text : texts)
    new QTreeWidgetItem(tree, {QString::fromLatin1(text)});
  return tree;
}

class ItemViewKeys : public ::testing::Test {
protected:
  ItemViewKeys() { zov::gui::testing::test_app(); }
};

// For each kind of view and signal: Return and the number block's Enter on the current item do
// what a double click on it does, once each, and go no further (the dialog stays open).
TEST_F(ItemViewKeys, ReturnAndEnterDoWhatADoubleClickDoes) {
  struct kind {
    const char* name;
    std::function<QAbstractItemView*(std::vector<std::string>&)> make;
  };
  const kind kinds[] = {
      {"tree widget, item signal",
       [](std::vector<std::string>& seen) {
         QTreeWidget* tree = tree_of({"LED 1", "LED 2"});
         QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree,
                          [&seen](QTreeWidgetItem* item) { seen.push_back(item->text(0).toStdString()); });
         return tree;
       }},
      {"tree widget, activation",
       [](std::vector<std::string>& seen) {
         QTreeWidget* tree = tree_of({"LED 1", "LED 2"});
         QObject::connect(tree, &QTreeWidget::itemActivated, tree,
                          [&seen](QTreeWidgetItem* item) { seen.push_back(item->text(0).toStdString()); });
         return tree;
       }},
      {"model view, double-click signal",
       [](std::vector<std::string>& seen) {
         auto* list = new QListView;
         list->setModel(new QStringListModel({QStringLiteral("LED 1"), QStringLiteral("LED 2")}, list));
         QObject::connect(list, &QAbstractItemView::doubleClicked, list,
                          [&seen](const QModelIndex& index) { seen.push_back(index.data().toString().toStdString()); });
         return list;
       }},
  };
  for (const kind& k : kinds)
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
      SCOPED_TRACE(std::string(k.name) + (key == Qt::Key_Enter ? ", Enter" : ", Return"));
      std::vector<std::string> by_mouse, by_key;
      ViewDialog mouse(k.make(by_mouse));
      const QRect second = mouse.view->visualRect(mouse.view->model()->index(1, 0));
      QTest::mouseClick(mouse.view->viewport(), Qt::LeftButton, {}, second.center());
      QTest::mouseDClick(mouse.view->viewport(), Qt::LeftButton, {}, second.center());
      ASSERT_EQ(by_mouse, std::vector<std::string>{"LED 2"});

      ViewDialog keys(k.make(by_key));
      keys.view->setCurrentIndex(keys.view->model()->index(1, 0));
      keys.key(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_EQ(by_key, by_mouse);
      EXPECT_TRUE(keys.dialog.isVisible()) << "the key went no further than the item";
    }
}

// A tree whose double click opens and closes folders: Return does it too. Where a double
// click means nothing, Return presses the dialog's default button; without a current item
// as well.
TEST_F(ItemViewKeys, ReturnTogglesAFolderAndElseKeepsItsWayToTheDefaultButton) {
  ViewDialog folders(tree_of({"I/O status"}));
  auto* tree = static_cast<QTreeWidget*>(folders.view);
  QTreeWidgetItem* folder = tree->topLevelItem(0);
  new QTreeWidgetItem(folder, {QStringLiteral("Digital inputs")});
  tree->setCurrentItem(folder);
  folders.key(Qt::Key_Return);
  EXPECT_TRUE(folder->isExpanded());
  folders.key(Qt::Key_Return);
  EXPECT_FALSE(folder->isExpanded());
  EXPECT_TRUE(folders.dialog.isVisible());

  ViewDialog plain(tree_of({"LED 1"}));
  static_cast<QTreeWidget*>(plain.view)->setCurrentItem(static_cast<QTreeWidget*>(plain.view)->topLevelItem(0));
  plain.key(Qt::Key_Return);
  EXPECT_EQ(plain.dialog.result(), QDialog::Accepted) << "no meaning: the default button";

  std::vector<std::string> seen;
  auto* none_current = tree_of({"LED 1"});
  QObject::connect(none_current, &QTreeWidget::itemDoubleClicked, none_current, [&](QTreeWidgetItem*) { seen.push_back("opened"); });
  ViewDialog empty(none_current);
  none_current->setCurrentItem(nullptr);
  empty.key(Qt::Key_Return);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(empty.dialog.result(), QDialog::Accepted) << "no current item: the default button";
}

// The Menu key and Shift+F10 on the current item: what the right button does there, for a view
// that acts on the press and one that asks for a custom menu; the window system's own
// context-menu event after the Menu key opens nothing a second time.
TEST_F(ItemViewKeys, MenuKeyAndShiftF10DoWhatARightClickDoes) {
  for (const bool shift_f10 : {false, true}) {
    SCOPED_TRACE(shift_f10 ? "Shift+F10" : "Menu");
    auto* pressing = new RightPressTree;
    ViewDialog press(tree_of({"LED 1", "LED 2", "LED 3"}, pressing));
    zov::gui::send_right_click(*pressing->viewport(), pressing->visualItemRect(pressing->topLevelItem(2)).center());
    ASSERT_EQ(pressing->pressed, std::vector<std::string>{"LED 3"});
    pressing->pressed.clear();
    pressing->setCurrentItem(pressing->topLevelItem(1));
    shift_f10 ? press.key(Qt::Key_F10, Qt::ShiftModifier) : press.key(Qt::Key_Menu);
    EXPECT_EQ(pressing->pressed, std::vector<std::string>{"LED 2"});

    QTreeWidget* custom = tree_of({"LED 1", "LED 2"});
    custom->setContextMenuPolicy(Qt::CustomContextMenu);
    std::vector<std::string> asked;
    QObject::connect(custom, &QWidget::customContextMenuRequested, custom,
                     [&](const QPoint& at) { asked.push_back(custom->itemAt(at)->text(0).toStdString()); });
    ViewDialog menu(custom);
    custom->setCurrentItem(custom->topLevelItem(1));
    shift_f10 ? menu.key(Qt::Key_F10, Qt::ShiftModifier) : menu.key(Qt::Key_Menu);
    EXPECT_EQ(asked, std::vector<std::string>{"LED 2"});
    QContextMenuEvent system(QContextMenuEvent::Keyboard, QPoint(1, 1), custom->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(custom, &system);
    EXPECT_EQ(asked.size(), 1u) << "the window system's keyboard menu after the key";
  }
}

// A window opened from the program tree gets the focus in its list, so the arrows reach its
// items at once; a view without one takes it itself.
TEST_F(ItemViewKeys, AnActivatedViewHandsTheFocusToItsList) {
  QWidget main_window;
  auto* beside = new QHBoxLayout(&main_window);
  QTreeWidget* program_tree = tree_of({"LED-Rangierung"});
  beside->addWidget(program_tree);
  auto* with_list = new zov::gui::View;
  auto* layout = new QVBoxLayout(with_list);
  layout->addWidget(new QPushButton(QStringLiteral("Print")));
  QTreeWidget* list = tree_of({"LED 1"});
  layout->addWidget(list);
  beside->addWidget(with_list);
  auto* bare = new zov::gui::View;
  beside->addWidget(bare);
  ASSERT_TRUE(zov::gui::testing::show_active(main_window));

  program_tree->setFocus();
  with_list->on_activate_view(true, with_list, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), list);
  program_tree->setFocus();
  bare->on_activate_view(true, bare, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), bare);
}

} // namespace
