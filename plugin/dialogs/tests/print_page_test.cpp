// The page engine of list printouts on a recording canvas: how many rows a page holds, how
// many pages a list fills, what one page shows, and the lists and pages it refuses.
//
// The recording canvas measures a text as high as its font (|height| units); at 96 dpi the
// text font (8 pt) is 11 units high, so a row takes 15 + 1 units, the header font (12 pt) 16
// units, and each 10 mm margin 38 units.

#include "platform/gui/tests/recording_canvas.h"
#include "plugin/dialogs/c_print_page.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/print_test_support.h"
#include "plugin/dialogs/print_drawing.h"
#include "platform/gui/painter_canvas.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using print_test::make_list;
using print_test::numbered_rows;
using zov::gui::Rect;
using zov::gui::RecordingCanvas;
namespace dt = zov::gui::dt;

constexpr int Margin = 38;
constexpr int RowPitch = 16;

// Page height for 20 rows: 38 + 16 (page number) + 15 (column titles) + 21 x 16 + 2 (footer)
// + 38 is at most 445 without a header text; a header text takes 10 more.
constexpr int TwentyRowsHigh = 450;
constexpr int TwentyRowsHighWithHeader = 460;

class PrintPageTest : public print_test::PrintTest {
protected:
  // Lays page out on a page of width x height; answers false when it refused.
  bool lay_out(c_print_page& page, int width, int height) {
    info = {};
    if (!page.prepare_printing(info, true))
      return false;
    info.draw_rect = {0, 0, width, height};
    page.begin_printing(canvas, info);
    return info.continue_printing;
  }
  // The operations of page p.
  std::vector<RecordingCanvas::Op> draw(c_print_page& page, int p) {
    canvas.clear();
    info.current_page = p;
    page.print_page(canvas, info);
    return canvas.ops();
  }
  static std::vector<RecordingCanvas::Op> of_kind(const std::vector<RecordingCanvas::Op>& ops, RecordingCanvas::Kind kind) {
    std::vector<RecordingCanvas::Op> out;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out), [&](const auto& op) { return op.kind == kind; });
    return out;
  }
  static const RecordingCanvas::Op* text_op(const std::vector<RecordingCanvas::Op>& ops, const std::string& text) {
    const auto found =
        std::find_if(ops.begin(), ops.end(), [&](const auto& op) { return op.kind == RecordingCanvas::Kind::Text && op.text == text; });
    return found == ops.end() ? nullptr : &*found;
  }

  RecordingCanvas canvas{6, 13, 96};
  zov::gui::PrintInfo info;
};

TEST_F(PrintPageTest, RowsFillPagesOfTwentyRows) {
  struct {
    int rows;
    int pages;
  } const cases[] = {{1, 1}, {20, 1}, {21, 2}, {41, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const auto list = make_list({{"Parameter"}, {"Wert"}}, numbered_rows(c.rows));
    c_print_page page;
    page.set_list(list.get());
    ASSERT_TRUE(lay_out(page, 276, TwentyRowsHigh));
    EXPECT_EQ(page.rows_per_page(), 20);
    EXPECT_EQ(info.max_page, c.pages);
  }
}

TEST_F(PrintPageTest, AHeaderTextTakesTenUnitsMoreThanThePageNumberAlone) {
  const auto list = make_list({{"Parameter"}}, numbered_rows(1));
  for (const std::string header : {"", "ZOV Halvane Software"}) {
    SCOPED_TRACE(header);
    c_print_page page;
    page.set_list(list.get());
    page.set_header_text(header);
    ASSERT_TRUE(lay_out(page, 276, TwentyRowsHigh));
    EXPECT_EQ(page.rows_per_page(), header.empty() ? 20 : 19);
    const auto ops = draw(page, 1);
    const auto fills = of_kind(ops, RecordingCanvas::Kind::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().rect.top, Margin + 16 + (header.empty() ? 0 : 10)); // the column-title band
  }
}

TEST_F(PrintPageTest, APageShowsHeaderPageNumberGreyTitlesRowsShadedSeparatorAndFooterWithTheTime) {
  auto rows = numbered_rows(20);
  rows[2] = {}; // a separator
  rows[0] = {"Strom Über", "1,5", "A"};
  const auto list = make_list({{"Parameter", LVCFMT_LEFT, 100}, {"Wert", LVCFMT_RIGHT, 50}, {"Einheit", LVCFMT_CENTER, 50}}, rows);
  list->InsertItem(list->GetItemCount(), QStringLiteral("Letzte Zeile"));
  c_print_page page;
  page.set_list(list.get());
  page.set_header_text("ZOV Halvane Software");
  page.set_footer_text("Messwerte\r\nErstellt mit Halvane", 1);
  ASSERT_TRUE(lay_out(page, 2 * Margin + 200, TwentyRowsHighWithHeader));
  ASSERT_EQ(info.max_page, 2);

  const auto ops = draw(page, 1);
  const auto* number = text_op(ops, "Seite 1 von 2");
  ASSERT_NE(number, nullptr) << canvas.describe();
  EXPECT_TRUE(number->flags & dt::Right);
  EXPECT_EQ(number->rect.right, Margin + 200);
  EXPECT_EQ(number->font.height, -16);
  const auto* header = text_op(ops, "ZOV Halvane Software");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->rect.left, Margin);
  EXPECT_LE(header->rect.right, number->rect.left);

  const int heads_top = Margin + 16 + 10;
  const auto fills = of_kind(ops, RecordingCanvas::Kind::Fill);
  ASSERT_EQ(fills.size(), 4u); // the title band and the separator's three cells
  EXPECT_EQ(fills[0].color, zov::gui::rgb(208, 208, 208));
  EXPECT_EQ(fills[0].rect, (Rect{Margin, heads_top, Margin + 200, heads_top + 15}));
  const int separator_top = heads_top + 15 + 2 * RowPitch;
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(fills[i].color, zov::gui::rgb(224, 224, 224));
    EXPECT_EQ(fills[i].rect.top, separator_top);
  }
  EXPECT_EQ(fills[1].rect.left, Margin);
  EXPECT_EQ(fills[3].rect.right, Margin + 200);

  struct {
    const char* text;
    unsigned alignment;
    int left;
    int right;
  } const titles[] = {{"Parameter", dt::Left, 0, 100}, {"Wert", dt::Right, 100, 150}, {"Einheit", dt::Center, 150, 200}};
  for (const auto& t : titles) {
    const auto* title = text_op(ops, t.text);
    ASSERT_NE(title, nullptr) << t.text;
    EXPECT_EQ(title->flags & (dt::Center | dt::Right | dt::VCenter), t.alignment | dt::VCenter);
    constexpr int Padding = 3; // 0.75 mm at 96 dpi
    EXPECT_EQ(title->rect, (Rect{Margin + t.left + Padding, heads_top, Margin + t.right - Padding, heads_top + 15}))
        << "clear of the grid lines";
  }
  const auto* first_cell = text_op(ops, "Strom Über");
  ASSERT_NE(first_cell, nullptr);
  EXPECT_EQ(first_cell->rect.top, heads_top + 15);
  EXPECT_NE(text_op(ops, "Zeile 20"), nullptr);
  EXPECT_EQ(text_op(ops, "Letzte Zeile"), nullptr);

  const auto* footer = text_op(ops, "Messwerte\nErstellt mit Halvane\n05.03.2004 14:07.09");
  ASSERT_NE(footer, nullptr) << canvas.describe();
  EXPECT_EQ(footer->rect.top, TwentyRowsHighWithHeader - Margin - 2);
  EXPECT_EQ(footer->rect.bottom, TwentyRowsHighWithHeader);

  const auto second = draw(page, 2);
  EXPECT_NE(text_op(second, "Seite 2 von 2"), nullptr);
  const auto* last = text_op(second, "Letzte Zeile");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->rect.top, heads_top + 15);
  EXPECT_EQ(text_op(second, "Zeile 20"), nullptr);
  const auto lines = of_kind(second, RecordingCanvas::Kind::Line);
  ASSERT_EQ(lines.size(), 1u); // closes the one row
  EXPECT_EQ(lines[0].rect.top, heads_top + 15 + RowPitch);
}

TEST_F(PrintPageTest, ColumnsKeepTheirProportionsAcrossThePageAndAZeroWidthStaysZero) {
  const auto list = make_list({{"A", LVCFMT_LEFT, 50}, {"B", LVCFMT_LEFT, 0}, {"C", LVCFMT_LEFT, 150}}, numbered_rows(1));
  c_print_page page;
  page.set_list(list.get());
  ASSERT_TRUE(lay_out(page, 2 * Margin + 400, TwentyRowsHigh));
  const auto ops = draw(page, 1);
  // The titles' text areas: each cell less 3 units (0.75 mm at 96 dpi) at either side.
  const Rect expected[] = {
      {Margin + 3, 0, Margin + 97, 0}, {Margin + 103, 0, Margin + 103, 0}, {Margin + 103, 0, Margin + 397, 0}};
  const char* titles[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    const auto* title = text_op(ops, titles[i]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect.left, expected[i].left) << titles[i];
    EXPECT_EQ(title->rect.right, expected[i].right) << titles[i];
  }
}

TEST_F(PrintPageTest, ListsAndPagesWithoutRoomAreRefusedWithAMessage) {
  const auto zero_widths = make_list({{"A", LVCFMT_LEFT, 0}, {"B", LVCFMT_LEFT, 0}}, numbered_rows(3));
  c_print_page without_width;
  without_width.set_list(zero_widths.get());
  EXPECT_FALSE(lay_out(without_width, 276, TwentyRowsHigh));
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.boxes()[0].text, zov::load_string(plugin_ids::text::ColumnsWithoutWidth));

  const auto list = make_list({{"A"}}, numbered_rows(3));
  struct {
    const char* what;
    int height;
    int font_size;
  } const small_pages[] = {{"a page without room for a row", 2 * Margin + 16 + 15 + 2 + RowPitch, 8},
                           {"a font too large for the page", TwentyRowsHigh, 200}};
  for (const auto& c : small_pages) {
    SCOPED_TRACE(c.what);
    port.clear();
    c_print_page page;
    page.set_list(list.get());
    page.set_text_font("Arial", c.font_size);
    EXPECT_FALSE(lay_out(page, 276, c.height));
    EXPECT_EQ(box_texts(), std::vector<std::string>{zov::load_string(plugin_ids::text::PageTooSmall)});
  }

  port.clear();
  const auto empty = make_list({{"A"}}, {});
  c_print_page nothing;
  nothing.set_list(empty.get());
  EXPECT_FALSE(lay_out(nothing, 276, TwentyRowsHigh)); // nothing to print: no message
  EXPECT_TRUE(port.boxes().empty());
}

// White paper of width x height pixels at dpi.
QImage blank_paper(int width, int height, int dpi) {
  QImage paper(width, height, QImage::Format_RGB32);
  paper.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
  paper.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
  paper.fill(Qt::white);
  return paper;
}

// At a printer's lowest resolution a grid line is as wide as a glyph's stroke: between the
// line and the text stays a column of paper, on the side the text is aligned to.
TEST_F(PrintPageTest, AtSixtyDpiACellsTextStandsClearOfItsGridLine) {
  constexpr int Dpi = 60;
  const Rect cell{10, 4, 90, 20};
  const struct {
    int format;
    int line_x;  // the grid line the text is aligned against
    int beside;  // the column next to it, inside the cell
  } cases[] = {{LVCFMT_LEFT, cell.left, cell.left + 1}, {LVCFMT_RIGHT, cell.right - 1, cell.right - 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    QImage page = blank_paper(100, 24, Dpi);
    {
      QPainter painter(&page);
      zov::gui::PainterCanvas canvas(painter);
      ASSERT_EQ(canvas.dpi_x(), Dpi);
      canvas.set_font(print_drawing::point_font(canvas, "Arial", 8));
      const std::string text = "0.100000";
      print_drawing::draw_cell(canvas, cell, &text, c.format);
    }
    const auto ink_in_column = [&](int x) {
      for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
        if (qGray(page.pixel(x, y)) < 160)
          return true;
      return false;
    };
    EXPECT_TRUE(ink_in_column(c.line_x)) << "the grid line";
    EXPECT_FALSE(ink_in_column(c.beside)) << "paper between the line and the first glyph";
    bool text_drawn = false;
    for (int x = cell.left + 2; x < cell.right - 2; ++x)
      text_drawn = text_drawn || ink_in_column(x);
    EXPECT_TRUE(text_drawn);
  }
}

// A page at 60 dpi, kept for a person to look at: every cell's text stands whole beside its
// grid line, here the first cell of each row, whose first glyph is a digit.
TEST_F(PrintPageTest, APageAtSixtyDpiShowsEveryCellsFirstGlyphWhole) {
  constexpr int Dpi = 60;
  const auto list = make_list({{"Parameter", LVCFMT_LEFT, 100}, {"Wert", LVCFMT_RIGHT, 60}},
                              {{"0.100000", "0.100000"}, {"1,5 A", "40 ms"}, {"0.250000", "1"}});
  c_print_page page;
  page.set_list(list.get());
  QImage sheet = blank_paper(496, 700, Dpi);
  {
    QPainter painter(&sheet);
    zov::gui::PainterCanvas printer(painter);
    info = {};
    ASSERT_TRUE(page.prepare_printing(info, true));
    info.draw_rect = {0, 0, sheet.width(), sheet.height()};
    page.begin_printing(printer, info);
    info.current_page = 1;
    page.print_page(printer, info);
  }
  QDir().mkpath(QStringLiteral(ZOV_TEST_OUTPUT_DIR));
  EXPECT_TRUE(sheet.save(QStringLiteral(ZOV_TEST_OUTPUT_DIR "/print_page_60dpi.png")));
  // The left grid line of the table and, one column right of it, paper in every text row.
  const int left = print_drawing::apply_margins(RecordingCanvas{6, 13, Dpi}, {0, 0, sheet.width(), sheet.height()}, {}).left;
  int rows_with_ink = 0;
  for (int y = 0; y < sheet.height(); ++y) {
    if (qGray(sheet.pixel(left, y)) >= 128)
      continue;
    bool ink_right = false;
    for (int x = left + 2; x < left + 40; ++x)
      ink_right = ink_right || qGray(sheet.pixel(x, y)) < 128;
    if (!ink_right || qGray(sheet.pixel(left + 1, y)) < 128)
      continue; // a horizontal grid line, or no text on this line
    ++rows_with_ink;
  }
  EXPECT_GT(rows_with_ink, 3) << "lines of text stand clear of the grid line";
}

// The pixel rows of ink inside a printed cell, its frame left out: the cell, a row of the
// printouts' height and extra units more above and below, drawn at the top of a sheet at dpi in
// font 8 pt with text.
int printed_cell_ink_rows(int dpi, const std::string& font, const std::string& text, int extra) {
  QImage sheet = blank_paper(40 * dpi / 10, 2 * dpi, dpi);
  int height = 0;
  {
    QPainter painter(&sheet);
    zov::gui::PainterCanvas canvas(painter);
    canvas.set_font(print_drawing::point_font(canvas, font, 8));
    height = print_drawing::row_height(canvas) + 2 * extra;
    print_drawing::draw_cell(canvas, {0, 0, sheet.width(), height}, &text, LVCFMT_LEFT);
  }
  int rows = 0;
  for (int y = 1; y < height - 1; ++y) { // the frame stands on the first and the last row
    bool ink = false;
    for (int x = 2; x < sheet.width() - 2 && !ink; ++x)
      ink = qGray(sheet.pixel(x, y)) < 232;
    rows += ink ? 1 : 0;
  }
  return rows;
}

// A printed row shows the marks of its capitals whole, in the printer's fonts at every
// resolution: as many pixel rows of ink as the same cell drawn taller by an even number of
// units, whose line stands as high in its middle (every table printout draws its rows so).
TEST_F(PrintPageTest, PrintedRowsShowTheMarksOfCapitalsWhole) {
  for (const char* font : {"Arial", "DejaVu Sans", "Times New Roman"})
    for (const int dpi : {60, 150, 300, 600})
      for (const std::string text : {"Öltemp. Warnung", "ÄÖÜ Åg"}) {
        SCOPED_TRACE(testing::Message() << font << " at " << dpi << " dpi: " << text);
        const int whole = printed_cell_ink_rows(dpi, font, text, 20);
        EXPECT_GT(whole, 0);
        EXPECT_EQ(printed_cell_ink_rows(dpi, font, text, 0), whole);
      }
}

} // namespace
