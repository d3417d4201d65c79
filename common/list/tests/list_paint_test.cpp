// What TVisualListCtrl paints: etched separators, row colours by position, the three
// highlight kinds, grid lines, and no painting while the redraw lock is held.

#include "list_test_support.h"
#include "whole_rows.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPalette>

namespace {

using zov::gui::testing::process_pending;
using zov::gui::testing::show_active;

constexpr COLORREF pure_red = 0x0000FF;

class ListPaintTest : public ShownListTest {
protected:
  QImage paint() const { return list->viewport()->grab().toImage(); }

  QColor pixel(int x, int y) const { return paint().pixelColor(x, y); }

  QRect row_rect(int row) const { return list->visualRect(list->model()->index(row, 0)); }

  // A point of a row that no text touches: the right part of column 1.
  QColor background_of(int row) const { return pixel(170, row_rect(row).center().y()); }

  QColor highlight() const { return list->palette().color(QPalette::Highlight); }
};

TEST_F(ListPaintTest, SeparatorsAreEtchedLinesAcrossTheWholeWidth) {
  fill_rows(*list, "a-=");
  const QColor grey(192, 192, 192), black(0, 0, 0);
  const QImage image = paint();
  const QRect single = row_rect(1), twin = row_rect(2);
  const int y1 = single.top() + single.height() / 2;
  const int y2 = twin.top() + twin.height() / 2;
  for (int x : {2, 150, 290}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(image.pixelColor(x, y1), grey);
    EXPECT_EQ(image.pixelColor(x, y1 + 1), black);
    EXPECT_EQ(image.pixelColor(x, y2 - 2), grey);
    EXPECT_EQ(image.pixelColor(x, y2 - 1), black);
    EXPECT_EQ(image.pixelColor(x, y2 + 1), grey);
    EXPECT_EQ(image.pixelColor(x, y2 + 2), black);
  }
  // Nothing of the separator's text is drawn: the rest of its row is plain background.
  EXPECT_EQ(image.pixelColor(20, single.top() + 1), list->palette().color(QPalette::Base));
}

// The first column's text stands where its column's alignment puts it, as the others' does.
TEST(ListFirstColumn, TextStandsWhereTheColumnAlignsIt) {
  test_app();
  const struct {
    int format;
    bool in_left_half;
  } cases[] = {{LVCFMT_LEFT, true}, {LVCFMT_RIGHT, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    TVisualListCtrl list(nullptr, LVS_OWNERDRAWFIXED | LVS_SINGLESEL);
    list.InsertColumn(0, "Bezeichner", c.format, 200);
    list.InsertColumn(1, "Wert", LVCFMT_RIGHT, 80);
    list.InsertItem(0, QStringLiteral("IL1"));
    list.resize(320, 120);
    ASSERT_TRUE(show_active(list));
    const QImage image = list.viewport()->grab().toImage();
    const QRect row = list.visualRect(list.model()->index(0, 0));
    int first_ink = -1;
    for (int x = 0; x < 200 && first_ink < 0; ++x)
      for (int y = row.top(); y <= row.bottom() && first_ink < 0; ++y)
        if (qGray(image.pixel(x, y)) < 128)
          first_ink = x;
    ASSERT_GE(first_ink, 0) << "the text is drawn";
    EXPECT_EQ(first_ink < 100, c.in_left_half) << first_ink;
  }
}

TEST_F(ListPaintTest, BackgroundColoursBelongToRowPositions) {
  list->set_text_coloring(TVisualListCtrl::COLORING_BACKGROUND);
  for (int row : {0, 1, 2})
    list->InsertItem(row, QString::number(row));
  list->set_bg_color(5, pure_red); // no such position
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(background_of(row), Qt::white) << row;

  list->set_bg_color(1, pure_red);
  EXPECT_EQ(background_of(1), Qt::red);
  EXPECT_EQ(background_of(0), Qt::white);

  // The colour stays with position 1, now the row that was at position 2.
  list->DeleteItem(0);
  EXPECT_EQ(list->GetItemText(1, 0), "2");
  EXPECT_EQ(background_of(1), Qt::red);
  EXPECT_EQ(background_of(0), Qt::white);
}

TEST_F(ListPaintTest, ARowAppendedPastTheEndGetsItsOwnColours) {
  list->set_text_coloring(TVisualListCtrl::COLORING_BACKGROUND);
  fill_rows(*list, "ab");
  list->set_bg_color(1, pure_red);
  ASSERT_EQ(list->InsertItem(40, "c"), 2);
  EXPECT_EQ(background_of(2), Qt::white) << "the new row's own default, not a stale or zero entry";
  list->set_bg_color(2, pure_red);
  EXPECT_EQ(background_of(2), Qt::red);
}

TEST_F(ListPaintTest, ProgressLinesKeepARedLine) {
  // The way the connect dialog appends its lines.
  list->set_text_coloring(TVisualListCtrl::COLORING_BACKGROUND);
  for (const char* text : {"Erfrage Gerätetyp", "Kann Gerätetyp nicht festellen"}) {
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = list->GetItemCount();
    item.pszText = text;
    list->InsertItem(&item);
  }
  list->set_bg_color(1, pure_red);
  EXPECT_EQ(background_of(0), Qt::white);
  EXPECT_EQ(background_of(1), Qt::red);
}

TEST_F(ListPaintTest, HighlightKindsCoverLabelColumnsOrRow) {
  list->ModifyStyle(0, LVS_SHOWSELALWAYS);
  list->InsertItem(0, "a");
  list->SetItemText(0, 1, "b");
  list->SetCurSel(0);
  const int y = row_rect(0).center().y();
  struct Case {
    TVisualListCtrl::EHighlight type;
    bool column_1;
    bool beyond_columns;
  };
  const Case cases[] = {
      {TVisualListCtrl::HIGHLIGHT_NORMAL, false, false},
      {TVisualListCtrl::HIGHLIGHT_ALLCOLUMNS, true, false},
      {TVisualListCtrl::HIGHLIGHT_ROW, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    list->SetHighlightType(c.type);
    const QImage image = paint();
    EXPECT_EQ(image.pixelColor(1, y), highlight()) << "the label's left edge";
    EXPECT_EQ(image.pixelColor(170, y) == highlight(), c.column_1);
    EXPECT_EQ(image.pixelColor(250, y) == highlight(), c.beyond_columns);
  }
}

TEST_F(ListPaintTest, SelectionShowsOnlyWithFocusUnlessAlwaysShown) {
  QWidget other;
  fill_rows(*list, "ab");
  list->SetCurSel(1);
  const int y = row_rect(1).center().y();
  EXPECT_EQ(pixel(170, y), highlight());

  ASSERT_TRUE(show_active(other));
  EXPECT_FALSE(list->hasFocus());
  EXPECT_NE(pixel(170, y), highlight());
  list->ModifyStyle(0, LVS_SHOWSELALWAYS);
  EXPECT_EQ(pixel(170, y), highlight());
}

TEST_F(ListPaintTest, GridLinesAreGrey) {
  fill_rows(*list, "abc");
  const QColor grey(192, 192, 192);
  const int row_height = row_rect(0).height();
  const int x = 100 - 1; // end of column 0
  EXPECT_NE(pixel(x, 5), grey);
  list->DrawVerticalGrid(1);
  list->DrawHorizontalGrid(1);
  list->viewport()->update();
  const QImage image = paint();
  EXPECT_EQ(image.pixelColor(x, 5), grey);
  EXPECT_EQ(image.pixelColor(180 - 1, 5), grey);
  EXPECT_EQ(image.pixelColor(60, row_height - 1), grey);
  EXPECT_EQ(image.pixelColor(60, 2 * row_height - 1), grey);
}

// The lines between rows never cover a letter: the dots of a capital umlaut reach the top of
// the font's ascent, where a row begins.
TEST_F(ListPaintTest, TheRowLinesLeaveEveryLetterWhole) {
  for (int row = 0; row < 3; ++row)
    list->InsertItem(row, QStringLiteral("ÖÄÜ Öltemp. Warnung"));
  list->viewport()->update();
  const QImage plain = paint();
  list->DrawHorizontalGrid(1);
  list->viewport()->update();
  const QImage lined = paint();
  const QColor base = list->palette().color(QPalette::Base);
  int letter_pixels = 0;
  for (int row = 0; row < 3; ++row) {
    const QRect cell = row_rect(row).intersected(QRect(0, 0, 98, plain.height()));
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x) {
        if (plain.pixelColor(x, y) == base)
          continue;
        ++letter_pixels;
        EXPECT_EQ(lined.pixelColor(x, y), plain.pixelColor(x, y)) << "row " << row << " at " << x << "," << y;
      }
  }
  EXPECT_GT(letter_pixels, 0) << "the rows show their text";
}

// Every row shows the marks of its capitals whole between the grid lines, in every font and
// with the pictures of rows: as many pixel rows of ink as the same text drawn with room.
TEST(ListRows, ShowTheMarksOfCapitalsWholeBetweenTheGridLines) {
  test_app();
  QPixmap picture(16, 16);
  picture.fill(Qt::white);
  const QList<QIcon> pictures{QIcon(picture)};
  const struct {
    const char* name;
    std::function<void(TVisualListCtrl&)> make;
  } lists[] = {
      {"its own font", [](TVisualListCtrl&) {}},
      {"8 pt", [](TVisualListCtrl& list) { list.setFont(QFont(list.font().family(), 8)); }},
      {"11 px", [](TVisualListCtrl& list) { QFont font = list.font(); font.setPixelSize(11); list.setFont(font); }},
      {"20 pt bold", [](TVisualListCtrl& list) { list.setFont(QFont(list.font().family(), 20, QFont::Bold)); }},
      {"Liberation Sans 9 pt", [](TVisualListCtrl& list) { list.setFont(QFont(QStringLiteral("Liberation Sans"), 9)); }},
      {"pictures", [&](TVisualListCtrl& list) { list.SetSmallImageList(pictures); }},
  };
  for (const auto& made : lists) {
    SCOPED_TRACE(made.name);
    TVisualListCtrl list(nullptr, LVS_OWNERDRAWFIXED | LVS_SINGLESEL);
    made.make(list);
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 300);
    list.InsertColumn(1, "Value", LVCFMT_RIGHT, 200);
    list.DrawHorizontalGrid(1);
    list.DrawVerticalGrid(1);
    for (const char* text : {"ÖÄÜ Öltemp. Warnung", "Überstrom Ä", "Åg Éq Âp"}) {
      const int row = list.GetItemCount();
      list.InsertItem(row, QString::fromUtf8(text), 0);
      list.SetItemText(row, 1, QString::fromUtf8(text));
    }
    list.resize(560, 300);
    ASSERT_TRUE(zov::gui::testing::show_active(list));
    const auto faults = zov::list_testing::cells_not_whole(list, made.make);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
  }
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

// Paints are counted once everything pending was handled, so each count is of the paints
// the changes asked for.
TEST_F(ListPaintTest, NothingIsPaintedWhileTheRedrawLockIsHeld) {
  PaintCounter counter;
  list->viewport()->installEventFilter(&counter);
  list->SetRedraw(0);
  list->SetRedraw(0);
  fill_rows(*list, "abc");
  process_pending();
  list->SetRedraw(1);
  fill_rows(*list, "d");
  process_pending();
  EXPECT_EQ(counter.paints, 0);

  list->SetRedraw(1);
  process_pending();
  EXPECT_GE(counter.paints, 1);
}

} // namespace
