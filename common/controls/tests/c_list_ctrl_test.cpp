// The sortable list on screen (offscreen platform): clicks on headings sort, dragged headings
// move columns with their cells and widths, check boxes toggle on a click, and the three
// highlight kinds cover what they should.

#include "common/controls/c_list_ctrl.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using zov::gui::testing::process_pending;

// Gives each test a fresh, shown list of three columns and three rows. The rows are out of order
// in every column, so a sort by any of them shows. The columns take 240 of the 320 pixels, which
// leaves an empty strip on the right for the painting tests.
class ListCtrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The application object must exist before the first widget is made.
    zov::gui::testing::test_app();
    list = std::make_unique<c_list_ctrl>();
    list->InsertColumn(0, "Name", 0, 100);
    list->InsertColumn(1, "Zeit", 1, 80);
    list->InsertColumn(2, "Wert", 0, 60);
    const char* rows[][3] = {{"beta", "01:00", "2"}, {"Alpha", "23:00", "10"}, {"gamma", "22:30", "1"}};
    for (int row = 0; row < 3; ++row) {
      list->InsertItem(row, rows[row][0]);
      list->SetItemText(row, 1, rows[row][1]);
      list->SetItemText(row, 2, rows[row][2]);
      list->SetItemData(row, 100 + row);
    }
    // A fixed locale keeps the expected order of texts independent of the machine's settings.
    list->rows().sorting().set_locale(QLocale(QLocale::German, QLocale::Germany));
    list->resize(320, 200);
    // Heading positions and pixels are read from the shown widget. If showing fails, the fatal
    // assertion in SetUp keeps the test body from running.
    ASSERT_TRUE(zov::gui::testing::show_active(*list));
    list->setFocus();
  }

  QHeaderView& header() const { return *list->header(); }

  // The point is in the coordinates of the header's viewport, which is also the widget that the
  // mouse events are sent to.
  QPoint heading_centre(int place) const {
    return {header().sectionViewportPosition(place) + header().sectionSize(place) / 2, header().height() / 2};
  }

  void click_heading(int place) const { QTest::mouseClick(header().viewport(), Qt::LeftButton, {}, heading_centre(place)); }

  // Presses on the heading at place, moves with the button held in small steps and lets go at x.
  void drag_heading(int place, int x) const {
    QWidget* viewport = header().viewport();
    const QPoint start = heading_centre(place);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The step's sign follows the direction of the drag. The loop stops short of x and the move
    // after it lands there exactly: from 50 to 230 it sends 55, 60 and so on to 225, then 230.
    const int step = x > start.x() ? 5 : -5;
    for (int at = start.x() + step; (step > 0 ? at < x : at > x); at += step)
      send(QEvent::MouseMove, {at, start.y()}, Qt::LeftButton);
    send(QEvent::MouseMove, {x, start.y()}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {x, start.y()}, Qt::NoButton);
    process_pending();
  }

  // Reads by the column's present place, so after a column move the same place gives another
  // column's cells.
  QStringList column(int place) const {
    QStringList texts;
    for (int row = 0; row < list->GetItemCount(); ++row)
      texts << list->GetItemText(row, place);
    return texts;
  }

  QStringList headings() const {
    QStringList texts;
    for (int place = 0; place < list->GetColumnCount(); ++place)
      texts << list->model()->headerData(place, Qt::Horizontal).toString();
    return texts;
  }

  std::unique_ptr<c_list_ctrl> list;
};

TEST_F(ListCtrlTest, HeadingClicksSortAscendingThenDescendingAndShowTheArrow) {
  const std::uint8_t types[] = {1, 6, 2};
  ASSERT_TRUE(list->set_column_types(types));
  ASSERT_EQ(list->set_reference_time("22:00"), 1);
  // The call answers the previous setting, so false here means that sorting was off until now.
  EXPECT_FALSE(list->enable_sorting(true));
  list->selectionModel()->select(list->model()->index(2, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

  click_heading(0);
  EXPECT_EQ(column(0), (QStringList{"Alpha", "beta", "gamma"}));
  EXPECT_TRUE(header().isSortIndicatorShown());
  EXPECT_EQ(header().sortIndicatorSection(), 0);
  EXPECT_EQ(header().sortIndicatorOrder(), Qt::AscendingOrder);
  // gamma was row 2 before the click and sorts to row 2 again; the descending click below moves it
  // to row 0, where the selection has to follow.
  EXPECT_TRUE(list->selectionModel()->isRowSelected(2, {})) << "the selection stays on gamma";

  click_heading(0);
  EXPECT_EQ(column(0), (QStringList{"gamma", "beta", "Alpha"}));
  EXPECT_EQ(header().sortIndicatorOrder(), Qt::DescendingOrder);
  EXPECT_TRUE(list->selectionModel()->isRowSelected(0, {}));

  click_heading(1);
  // Times count from the reference 22:00: 22:30 is 30 minutes on, 23:00 is 60 and 01:00 is 180,
  // past midnight. A new heading also starts ascending, although the last sort was descending.
  EXPECT_EQ(column(1), (QStringList{"22:30", "23:00", "01:00"}));
  EXPECT_EQ(header().sortIndicatorSection(), 1);
  EXPECT_EQ(header().sortIndicatorOrder(), Qt::AscendingOrder);

  click_heading(2);
  // Ordered as numbers; as text "10" would come before "2".
  EXPECT_EQ(column(2), (QStringList{"1", "2", "10"}));
}

// The column types are set here, so the switch left off is the one thing that holds the sort back.
TEST_F(ListCtrlTest, WithSortingOffAClickSortsNothingAndShowsNoArrow) {
  const std::uint8_t types[] = {1, 6, 2};
  ASSERT_TRUE(list->set_column_types(types));
  click_heading(0);
  EXPECT_EQ(column(0), (QStringList{"beta", "Alpha", "gamma"}));
  EXPECT_FALSE(header().isSortIndicatorShown());
}

TEST_F(ListCtrlTest, ADraggedHeadingMovesItsColumnWithCellsAndWidth) {
  EXPECT_FALSE(list->enable_column_drag(true));
  // Column 0 dropped beyond the middle of the last column: it goes last.
  drag_heading(0, header().sectionViewportPosition(2) + 50);
  // Heading 2 starts at 180, so the drop is at 230, beyond its middle at 210.
  EXPECT_EQ(headings(), (QStringList{"Zeit", "Wert", "Name"}));
  EXPECT_EQ(column(2), (QStringList{"beta", "Alpha", "gamma"}));
  EXPECT_EQ(column(0), (QStringList{"01:00", "23:00", "22:30"}));
  EXPECT_EQ(header().sectionSize(2), 100);
  EXPECT_EQ(header().sectionSize(0), 80);
  EXPECT_EQ(header().visualIndex(2), 2) << "the header shows its sections in the rows' order";
  // A column keeps its key when it moves: key 0 is now at place 2. SetItemText takes the key and
  // GetItemText the place, hence the write to 0 that is read back at 2.
  EXPECT_EQ(list->find_column(0), 2);
  ASSERT_TRUE(list->SetItemText(1, 0, "Omega"));
  EXPECT_EQ(list->GetItemText(1, 2), "Omega");

  // Back to the front.
  drag_heading(2, 5);
  // The drop at x = 5 is in the left half of the first heading, so the dragged column goes in
  // front of it.
  EXPECT_EQ(headings(), (QStringList{"Name", "Zeit", "Wert"}));
  EXPECT_EQ(header().sectionSize(0), 100);
}

TEST_F(ListCtrlTest, WithoutDragEnabledHeadingsStayAndADropOnItselfChangesNothing) {
  drag_heading(0, header().sectionViewportPosition(2) + 50);
  EXPECT_EQ(headings(), (QStringList{"Name", "Zeit", "Wert"}));

  list->enable_column_drag(true);
  // The heading is 80 wide, so 10 pixels beyond its centre is still on itself.
  drag_heading(1, heading_centre(1).x() + 10);
  EXPECT_EQ(headings(), (QStringList{"Name", "Zeit", "Wert"}));
  // The target counts places before the move, so 2 is directly behind column 1, where it already
  // stands.
  EXPECT_FALSE(list->move_column(1, 2));
}

TEST_F(ListCtrlTest, AClickOnACheckBoxTogglesIt) {
  ASSERT_TRUE(list->SetCheck(1, false));
  // SetCheck gave a box to row 1 alone; -1 stands for a row without one, 0 for an empty box.
  EXPECT_EQ(list->GetCheck(0), -1);
  EXPECT_EQ(list->GetCheck(1), 0);
  process_pending();

  QStyleOptionViewItem option;
  option.initFrom(list->viewport());
  option.rect = list->visualRect(list->model()->index(1, 0));
  // The style is asked where it draws the box, and it reserves room for one only when the option
  // carries this feature.
  option.features |= QStyleOptionViewItem::HasCheckIndicator;
  const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list.get());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
  EXPECT_EQ(list->GetCheck(1), 1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
  EXPECT_EQ(list->GetCheck(1), 0);
  EXPECT_EQ(list->GetCheck(0), -1) << "a row without a check box gets none";
}

TEST_F(ListCtrlTest, HighlightKindsCoverTheFirstColumnAllColumnsOrTheWholeRow) {
  list->selectionModel()->select(list->model()->index(0, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
  const int y = list->visualRect(list->model()->index(0, 0)).center().y();
  // The three probes share the height of row 0: x = 95 is in the first column (0 to 99), 110 in
  // the second (100 to 179) and 280 right of the last, which ends at 240.
  const struct {
    int type;
    bool second_column;
    bool beyond_columns;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
  // The style may shade its selection a little.
  const auto highlighted = [&](const QImage& image, int x) {
    const QColor pixel = image.pixelColor(x, y);
    // The three channel differences are added up: 3 off in each makes 9 and passes, 4 in each
    // makes 12 and does not.
    return std::abs(pixel.red() - highlight.red()) + std::abs(pixel.green() - highlight.green()) +
               std::abs(pixel.blue() - highlight.blue()) <
           12;
  };
  for (const auto& c : cases) {
    list->set_highlight_type(c.type);
    process_pending();
    const QImage image = list->viewport()->grab().toImage();
    EXPECT_TRUE(highlighted(image, 95)) << c.type;
    EXPECT_EQ(highlighted(image, 110), c.second_column) << c.type;
    EXPECT_EQ(highlighted(image, 280), c.beyond_columns) << c.type;
  }
  // The loop above ended with type 2, so that is both the answer and the type still in force.
  EXPECT_EQ(list->set_highlight_type(3), 2) << "an unknown type is ignored";
  EXPECT_EQ(list->get_highlight_type(), c_list_ctrl::highlight_whole_row);
}

TEST_F(ListCtrlTest, RowColoursShowAsBackgroundOrTextAsTheModeSays) {
  const zov::gui::ColorRef red = zov::gui::rgb(255, 0, 0);
  ASSERT_TRUE(list->set_row_color(1, red));
  EXPECT_FALSE(list->set_row_color(7, red));
  const int y = list->visualRect(list->model()->index(1, 0)).center().y();
  const auto pixel = [&](int x) {
    process_pending();
    return list->viewport()->grab().toImage().pixelColor(x, y);
  };
  // x = 150 is in the second column and 300 beyond the last, so the background has to run past the
  // cells. The row has its colour already, but the starting mode does not show it.
  EXPECT_NE(pixel(150), QColor(Qt::red)) << "system colours";
  EXPECT_EQ(list->set_color_mode(1), 0);
  EXPECT_EQ(pixel(150), QColor(Qt::red));
  EXPECT_EQ(pixel(300), QColor(Qt::red)) << "to the right edge";
  EXPECT_EQ(list->set_color_mode(2), 1);
  EXPECT_NE(pixel(150), QColor(Qt::red));
  // The text colour is read from the model, since no single pixel is sure to hit a letter.
  EXPECT_EQ(list->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(list->set_color_mode(5), 2) << "an unknown mode is ignored";
}

} // namespace
