// The item walk's reading of pictures as assistive tools read them: a list whose rows show
// different state pictures must expose what each tells, one description for each picture.

#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/item_walk.h"

#include <QListWidget>
#include <QPixmap>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zov::gui::testing::unread_state_pictures;

QIcon mark(Qt::GlobalColor colour) {
  QPixmap pixels(16, 16);
  pixels.fill(colour);
  return QIcon(pixels);
}

struct shown_row {
  const char* text;
  Qt::GlobalColor picture; // Qt::transparent: none
  const char* description;
};

struct StatePictureApp {
  StatePictureApp() { zov::gui::testing::test_app(); }
};

// A list drawing a mark on each row, as a state window does.
class StatePictureList : public ::testing::Test, private StatePictureApp {
protected:
  // A list of its own for each case: assistive tools keep the cells they read.
  std::vector<std::string> unread(const std::vector<shown_row>& rows) {
    QListWidget list;
    fill(list, rows);
    return unread_state_pictures(list);
  }
  static void fill(QListWidget& list, const std::vector<shown_row>& rows) {
    for (const shown_row& row : rows) {
      auto* item = new QListWidgetItem(QString::fromLatin1(row.text), &list);
      if (row.picture != Qt::transparent)
        item->setIcon(mark(row.picture));
      if (*row.description)
        item->setData(Qt::AccessibleDescriptionRole, QString::fromLatin1(row.description));
    }
  }
};

TEST_F(StatePictureList, RowsWhosePicturesDifferMustEachBeReadAsTheirPictureTells) {
  struct list_case {
    const char* name;
    std::vector<shown_row> rows;
    std::vector<std::string> faults;
  };
  const std::vector<list_case> cases = {
      {"marks drawn and not exposed (the fault)",
       {{"DI 1", Qt::gray, ""}, {"DI 2", Qt::green, ""}, {"DI 3", Qt::gray, ""}},
       {"QListWidget \"\" / DI 1: its picture is not read by assistive tools",
        "QListWidget \"\" / DI 2: its picture is not read by assistive tools",
        "QListWidget \"\" / DI 3: its picture is not read by assistive tools"}},
      {"each mark read", {{"DI 1", Qt::gray, "inactive"}, {"DI 2", Qt::green, "active"}, {"DI 3", Qt::gray, "inactive"}}, {}},
      {"one row left unread",
       {{"DI 1", Qt::gray, "inactive"}, {"DI 2", Qt::green, ""}},
       {"QListWidget \"\" / DI 2: its picture is not read by assistive tools"}},
      {"two marks read alike",
       {{"DI 1", Qt::gray, "state"}, {"DI 2", Qt::green, "state"}},
       {"QListWidget \"\" / DI 2: different pictures read alike, \"state\""}},
      {"one mark read two ways",
       {{"DI 1", Qt::gray, "inactive"}, {"DI 2", Qt::green, "active"}, {"DI 3", Qt::gray, "off"}},
       {"QListWidget \"\" / DI 3: one picture read as \"inactive\" and as \"off\""}},
      {"one picture on every row tells nothing apart", {{"a", Qt::gray, ""}, {"b", Qt::gray, ""}}, {}},
      {"rows without pictures", {{"a", Qt::transparent, ""}, {"b", Qt::transparent, ""}}, {}},
  };
  for (const list_case& shown : cases)
    EXPECT_EQ(unread(shown.rows), shown.faults) << shown.name;
}

// In a tree the pictures tell the kinds of items, which their names tell as well.
TEST_F(StatePictureList, ATreesPicturesAreItsItemsKinds) {
  QTreeWidget tree;
  auto* group = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("group")});
  group->setIcon(0, mark(Qt::yellow));
  auto* leaf = new QTreeWidgetItem(group, QStringList{QStringLiteral("leaf")});
  leaf->setIcon(0, mark(Qt::blue));
  EXPECT_EQ(unread_state_pictures(tree), std::vector<std::string>{});
}

// The walk over a window's views reports what the reading finds.
TEST_F(StatePictureList, TheWalkOfAWindowReportsTheUnreadPictures) {
  QWidget window;
  auto* list = new QListWidget(&window);
  fill(*list, {{"DI 1", Qt::gray, ""}, {"DI 2", Qt::green, "active"}});
  window.show();
  const zov::gui::testing::ItemWalk walk = zov::gui::testing::walk_item_keys(window, [] { return std::string(); });
  EXPECT_EQ(walk.unread_pictures,
            std::vector<std::string>{"QListWidget \"\" / DI 1: its picture is not read by assistive tools"});
}

} // namespace
