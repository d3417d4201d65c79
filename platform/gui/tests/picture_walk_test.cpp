// The picture walk finds the pictures of every kind of place in a window and names each that
// stands in for a picture: one window holds a real picture in every place, and each case puts
// one stand-in into one place.

#include "platform/gui/svg_picture.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/picture_walk.h"
#include "platform/gui/tree_item_images.h"

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using zov::gui::testing::faulty_pictures_of;

// Renders the artwork anew on each call. Tests compare separately rendered copies pixel for pixel,
// so they rely on the same file and size giving the same image.
QPixmap good_picture() { return zov::draw_svg(QStringLiteral(":/picture_walk/picture.svg"), {16, 16}); }

// Has a size but no visible pixel, so the walk reports it as blank; a default-made pixmap is null
// and is reported as empty instead. The fill is needed because the contents of a new pixmap are
// undefined.
QPixmap transparent_picture() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A coloured square with a darker edge, as code paints where the artwork has no picture.
QPixmap painted_square() {
  QPixmap pixmap = transparent_picture();
  QPainter painter(&pixmap);
  painter.setBrush(QColor(40, 80, 170));
  painter.setPen(QColor(20, 40, 90));
  // The one-pixel pen makes the outline reach one pixel beyond the given size, so columns 2 to 14
  // and rows 3 to 13 are painted and the rest of the 16 by 16 picture stays transparent.
  painter.drawRect(2, 3, 12, 10);
  return pixmap;
}

// A main window with a picture in every place the walk looks: its icon, a picture control,
// a button, a menu's and a tool bar's action, a tree item, a dock (whose own buttons the frame
// draws), a pointer.
struct pictured_window {
  // Declared first because the action below takes it as its parent while the members are
  // initialised. By the end of the constructor the other members hang below the window too, so its
  // destruction deletes them and the raw pointers need no cleanup.
  QMainWindow window;
  QLabel* picture = new QLabel;
  QPushButton* button = new QPushButton;
  QAction* action = new QAction(QStringLiteral("Action"), &window);
  QTreeWidgetItem* item = new QTreeWidgetItem(QStringList{QStringLiteral("Item")});
  QWidget* pointed = new QWidget;

  pictured_window() {
    window.setWindowTitle(QStringLiteral("Window"));
    window.setWindowIcon(QIcon(good_picture()));
    picture->setAccessibleName(QStringLiteral("Picture"));
    picture->setPixmap(good_picture());
    button->setAccessibleName(QStringLiteral("Button"));
    button->setIcon(QIcon(good_picture()));
    action->setIcon(QIcon(good_picture()));
    window.menuBar()->addMenu(QStringLiteral("Menu"))->addAction(action);
    // The same action as in the menu, so one change of its icon reaches two places: the action
    // itself and the button the tool bar makes for it.
    window.addToolBar(QStringLiteral("Bar"))->addAction(action);
    auto* tree = new QTreeWidget;
    tree->setAccessibleName(QStringLiteral("Tree"));
    tree->addTopLevelItem(item);
    item->setIcon(0, QIcon(good_picture()));
    // Nested below the first item, so a walk over the top-level items alone would miss it.
    auto* child = new QTreeWidgetItem(item, QStringList{QStringLiteral("Child")});
    child->setIcon(0, QIcon(good_picture()));
    auto* dock = new QDockWidget(QStringLiteral("Dock"));
    dock->setWidget(tree);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    pointed->setAccessibleName(QStringLiteral("Pointed"));
    pointed->setCursor(QCursor(good_picture(), 0, 0));
    // The three widgets have no parent until here. This one owns them, and the window in turn
    // takes ownership of it as its central widget.
    auto* centre = new QWidget;
    picture->setParent(centre);
    button->setParent(centre);
    pointed->setParent(centre);
    window.setCentralWidget(centre);
    window.show();
  }
};

// Asks for the application object before each test body, because Qt needs one before any pixmap or
// widget is made.
class PictureWalk : public ::testing::Test {
protected:
  void SetUp() override {
    zov::gui::testing::test_app();
  }
};

TEST_F(PictureWalk, AWindowOfRealPicturesHasNoFaultAndEveryPlaceIsSeen) {
  pictured_window shown;
  EXPECT_EQ(faulty_pictures_of(shown.window), "");
  // An empty fault text would also come from a walk that found nothing, so the places themselves
  // are listed and compared too.
  std::string places;
  for (const zov::gui::testing::ShownPicture& picture : zov::gui::testing::pictures_of(shown.window))
    places += picture.where + "\n";
  // Compared as one text, so a missing, extra or reordered place fails. The action has a single
  // line of its own although both menu and bar hold it, and the bar's button, which has no name,
  // adds another. The items were given no selected picture, so no line for the selected state is
  // expected.
  EXPECT_EQ(places, "Window / window icon\n"
                    "Window / QLabel \"Picture\": picture\n"
                    "Window / QToolButton \"\": icon\n"
                    "Window / QPushButton \"Button\": icon\n"
                    "Window / action \"Action\": icon\n"
                    "Window / QTreeWidget \"Tree\" / \"Item\": item picture\n"
                    "Window / QTreeWidget \"Tree\" / \"Child\": item picture\n"
                    "Window / QWidget \"Pointed\": pointer\n");
}

TEST_F(PictureWalk, EachStandInIsNamedWhereItShows) {
  struct stand_in {
    const char* what;
    std::function<void(pictured_window&)> put;
    std::string fault;
  };
  const QStyle& style = *QApplication::style();
  const stand_in cases[] = {
      {"a picture control without its picture", [](pictured_window& w) { w.picture->setPixmap({}); },
       "Window / QLabel \"Picture\": picture: empty\n"},
      {"a transparent picture", [](pictured_window& w) { w.picture->setPixmap(transparent_picture()); },
       "Window / QLabel \"Picture\": picture: blank\n"},
      {"a painted square on a button", [](pictured_window& w) { w.button->setIcon(QIcon(painted_square())); },
       "Window / QPushButton \"Button\": icon: a plain tile\n"},
      {"the numbered tile on a tree item",
       [](pictured_window& w) {
         // The fault must carry the resource path of the matching tile, so the walk has to
         // recognise the drawn pixels and tell which file they came from.
         w.item->setIcon(0, QIcon(zov::draw_svg(QStringLiteral(":/picture_walk/plain_07.svg"), {16, 16})));
       },
       "Window / QTreeWidget \"Tree\" / \"Item\": item picture: the numbered tile :/picture_walk/plain_07.svg\n"},
      {"an item without its icon", [](pictured_window& w) { w.item->setIcon(0, QIcon()); },
       "Window / QTreeWidget \"Tree\" / \"Item\": item picture: empty\n"},
      {"a colour as an item's picture", [](pictured_window& w) { w.item->setData(0, Qt::DecorationRole, QColor(Qt::red)); },
       "Window / QTreeWidget \"Tree\" / \"Item\": item picture: a plain tile\n"},
      {"the style's drive icon as a picture",
       [&style](pictured_window& w) { w.picture->setPixmap(style.standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48)); },
       "Window / QLabel \"Picture\": picture: the style's standard icon " + std::to_string(int(QStyle::SP_DriveHDIcon)) + "\n"},
      {"a blank pointer", [](pictured_window& w) { w.pointed->setCursor(QCursor(transparent_picture(), 0, 0)); },
       "Window / QWidget \"Pointed\": pointer: blank\n"},
      {"a blank window icon", [](pictured_window& w) { w.window.setWindowIcon(QIcon(transparent_picture())); },
       "Window / window icon: blank\n"},
  };
  for (const stand_in& planted : cases) {
    SCOPED_TRACE(planted.what);
    pictured_window shown;
    planted.put(shown);
    // The whole text is compared, which also proves that the places left alone are not reported.
    EXPECT_EQ(faulty_pictures_of(shown.window), planted.fault);
  }
}

// Puts a standard icon, normally a fault, on the tree's item and checks it twice: with the tree's
// class listed it is passed over, with an unrelated class listed it is reported. The second half
// shows that the exemption depends on the class named and does not silence the walk altogether.
TEST_F(PictureWalk, TheSystemsPicturesOfAControlWhoseWindowShowsThemArePassedOver) {
  pictured_window shown;
  shown.item->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
  const zov::gui::testing::SystemPictures folders[] = {{"QTreeWidget", "the shell's folder icons"}};
  EXPECT_EQ(faulty_pictures_of(shown.window, nullptr, folders), "");
  const zov::gui::testing::SystemPictures others[] = {{"QListWidget", "the shell's file icons"}};
  EXPECT_NE(faulty_pictures_of(shown.window, nullptr, others), "");
}

// A tree item given a selected picture (an opened folder) is drawn with it while selected, and
// with its own picture otherwise; an item whose icon lost the selected picture is named.
TEST_F(PictureWalk, ATreeItemIsDrawnWithTheSelectedPictureItsTreeGivesIt) {
  // A quarter turn gives a second picture of the same size without needing another file.
  const QPixmap opened = QPixmap::fromImage(good_picture().toImage().transformed(QTransform().rotate(90)));
  // If the artwork looked the same after the turn, the comparisons below could not tell the two
  // pictures apart, so the test stops here in that case.
  ASSERT_NE(opened.toImage(), good_picture().toImage());
  const QString where = QStringLiteral("Window / QTreeWidget \"Tree\" / \"Item\": item picture when selected");
  pictured_window shown;
  zov::gui::set_item_images(*shown.item, {QIcon(good_picture()), QIcon(opened)});
  const QIcon icon = shown.item->icon(0);
  EXPECT_EQ(icon.pixmap(16, 16, QIcon::Selected).toImage(), opened.toImage());
  EXPECT_EQ(icon.pixmap(16, 16, QIcon::Normal).toImage(), good_picture().toImage());
  EXPECT_EQ(faulty_pictures_of(shown.window), "");
  const auto pictures = zov::gui::testing::pictures_of(shown.window);
  // Exactly one entry for the selected state: none would let the empty fault text above pass
  // without the place having been looked at.
  EXPECT_EQ(std::ranges::count_if(pictures, [&where](const auto& picture) { return picture.where == where.toStdString(); }), 1);

  shown.item->setIcon(0, QIcon(good_picture())); // the selected picture kept, but never drawn
  // Only the selected state is named, since the item's normal picture is still a real one.
  EXPECT_EQ(faulty_pictures_of(shown.window), where.toStdString() + ": not the selected picture its tree gives it\n");
}

// A square with a line running out of it (a port on its wire) is a picture, not a plain tile.
TEST_F(PictureWalk, ASquareWithALineBeyondItIsAPicture) {
  // Starts from the square that counts as a plain tile by itself, as the last check confirms, so
  // only the added line can change the verdict.
  QPixmap port = painted_square();
  {
    // The inner scope ends the painter before the pixmap is read below.
    QPainter painter(&port);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(13, 47, 87), 1));
    // Runs from above the square down to its top edge at row 3, so it leaves the box. Centred on x
    // = 8 and one pixel wide, it covers half of columns 7 and 8, which antialiasing turns into
    // partly transparent pixels.
    painter.drawLine(QPointF(8, 0.5), QPointF(8, 3));
  }
  EXPECT_EQ(zov::gui::testing::picture_fault(port.toImage()), "");
  EXPECT_EQ(zov::gui::testing::picture_fault(painted_square().toImage()), "a plain tile");
}

TEST_F(PictureWalk, AnActionsStandardIconIsNamedOnceForTheMenuAndOnTheBarsButton) {
  pictured_window shown;
  // Set on the action alone; the tool bar's button takes its icon from the action, so both places
  // must report the same icon number.
  shown.action->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
  const std::string fault = "the style's standard icon " + std::to_string(int(QStyle::SP_DialogSaveButton)) + "\n";
  EXPECT_EQ(faulty_pictures_of(shown.window), "Window / QToolButton \"\": icon: " + fault +
                                                   "Window / action \"Action\": icon: " + fault);
}

} // namespace
