/*
 * Prints one sheet as one page by cutting the page into bands: the margins come off first, then
 * the footer from the bottom and the header from the top, and the table gets what is left.
 * setup_page has to run first for the same canvas, because the row and footer heights depend on
 * the fonts it makes. Measuring and drawing both go through table_area, so rows_that_fit counts
 * with the same bands that draw_page fills.
 */
#include "plugin/dialogs/c_para_page_painter.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/canvas.h"
#include "plugin/core/c_print_sheet.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/print_texts.h"

#include <algorithm>

namespace {

using zov::gui::Canvas;
using zov::gui::Rect;
namespace dt = zov::gui::dt;

// The footer band is this many times as high as one line of the footer font.
constexpr int FooterLines = 3;
// The largest page number, for measuring the header before the page count is known.
constexpr int WidestPageNumber = 65535;

} // namespace

// The texts are taken for every page: the painter lives with the library, the language with
// the host's resources at the time of printing.
void c_para_page_painter::setup_page(Canvas& canvas) {
  m_page_number_format =
      zov::load_string(plugin_ids::text::Page) + " %d " + zov::load_string(plugin_ids::text::Of) + " %d";
  // Calls back into the private set_ overrides with the preferences, so it has to come before the
  // fonts below, which are made from those names and sizes.
  print_footer_text_old(this, "");
  m_header_log_font = print_drawing::point_font(canvas, m_header_font.name, m_header_font.size);
  m_text_log_font = print_drawing::point_font(canvas, m_text_font.name, m_text_font.size);
  m_footer_log_font = print_drawing::point_font(canvas, m_footer_font.name, m_footer_font.size);
  // row_height measures with the selected font, so the text font must be set first.
  canvas.set_font(m_text_log_font);
  m_line_height = print_drawing::row_height(canvas);
}

// Measures one short line and multiplies it by FooterLines, so the band's height depends on the
// footer font and not on the length of the texts printed there. Leaves the footer font selected.
int c_para_page_painter::footer_height(Canvas& canvas, const Rect& page) {
  canvas.set_font(m_footer_log_font);
  Rect rect = page;
  return FooterLines * print_drawing::measure(canvas, "test", rect, dt::WordBreak | dt::Right);
}

Rect c_para_page_painter::table_area(Canvas& canvas, const Rect& draw_rect, const c_print_sheet& sheet, int p, int m,
                                     bool draw) {
  Rect area = print_drawing::apply_margins(canvas, draw_rect, m_margins);
  area.bottom -= footer_height(canvas, area);
  canvas.set_font(m_header_log_font);
  const std::string number = zov::fill_placeholders(m_page_number_format, {std::to_string(p), std::to_string(m)});
  area.top += print_drawing::draw_header(canvas, area, number, screen_lines(m_header_text + "\r\n" + sheet.title), draw);
  return area;
}

int c_para_page_painter::rows_that_fit(Canvas& canvas, const Rect& draw_rect, const c_print_sheet& sheet) {
  const Rect area = table_area(canvas, draw_rect, sheet, WidestPageNumber, WidestPageNumber, false);
  // One line height goes to the column titles, and each row takes a line height plus 1 for its
  // rule: with a height of 1000 and a line height of 19, (1000 - 19) / 20 gives 49 rows.
  return std::max(1, (area.height() - m_line_height) / (m_line_height + 1));
}

void c_para_page_painter::draw_page(Canvas& canvas, const Rect& draw_rect, const c_print_sheet& sheet, int p, int m) {
  canvas.set_bk_mode(zov::gui::BkMode::Transparent);
  canvas.set_text_color(print_drawing::Black);
  canvas.set_pen({print_drawing::Black, 1, zov::gui::PenStyle::Solid});
  canvas.set_null_brush();
  Rect area = table_area(canvas, draw_rect, sheet, p, m, true);
  const int footer_top = area.bottom;
  if (const std::optional<std::vector<int>> edges = layout_columns(sheet.columns, area.width())) {
    canvas.set_font(m_text_log_font);
    std::vector<print_drawing::column_head> heads;
    for (const c_print_column& column : sheet.columns)
      heads.push_back({column.title, static_cast<int>(column.align)});
    print_drawing::draw_column_heads(canvas, area, m_line_height, *edges, heads);
    area.top += m_line_height;
    draw_rows(canvas, area, *edges, sheet);
  }
  // The margin's bottom less the table's bottom gives back the footer height that table_area took
  // off, so it need not be measured again.
  draw_footer(canvas, draw_rect, sheet, print_drawing::apply_margins(canvas, draw_rect, m_margins).bottom - footer_top);
  canvas.set_bk_mode(zov::gui::BkMode::Opaque);
}

// Rows that would reach into the footer (paper smaller than the one the pages were split for)
// are drawn closer together instead.
void c_para_page_painter::draw_rows(Canvas& canvas, const Rect& area, const std::vector<int>& edges,
                                    const c_print_sheet& sheet) {
  const int rows = static_cast<int>(sheet.rows.size());
  int pitch = m_line_height + 1;
  // 50 rows at a pitch of 20 need 1000; in an area 800 high the pitch becomes 800 / 50 = 16. The
  // lower limit of 2 keeps a cell at least 1 high, as a cell is one less than the pitch.
  if (rows > 0 && rows * pitch > area.height())
    pitch = std::max(2, area.height() / rows);
  for (int row = 0; row < rows; ++row) {
    const int top = area.top + row * pitch;
    const std::vector<std::string>& cells = sheet.rows[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < sheet.columns.size() && i + 1 < edges.size(); ++i) {
      const Rect cell{area.left + edges[i], top, area.left + edges[i + 1], top + pitch - 1};
      // A row with fewer cells than the sheet has columns is filled up with empty text.
      const std::string text = i < cells.size() ? cells[i] : std::string();
      // A null text stands for the shaded cell, so the marker itself is not printed.
      print_drawing::draw_cell(canvas, cell, text == shaded_cell ? nullptr : &text,
                               static_cast<int>(sheet.columns[i].align));
    }
  }
  // Closes the table under the last row; without rows the line lies directly below the column
  // titles.
  const int bottom = area.top + rows * pitch;
  canvas.draw_line({area.left, bottom}, {area.right, bottom});
}

void c_para_page_painter::draw_footer(Canvas& canvas, const Rect& draw_rect, const c_print_sheet& sheet, int height) {
  canvas.set_font(m_footer_log_font);
  Rect band = print_drawing::apply_margins(canvas, draw_rect, m_margins);
  band.top = band.bottom - height;
  const std::string footer = sheet.title + " : " + sheet.subtitle + m_footer_text + "\r\n" + print_time_text();
  Rect text_box = band;
  canvas.draw_text(screen_lines(footer), text_box, dt::WordBreak | dt::Left | print_drawing::TextFlags);
  canvas.draw_line({band.left, band.bottom}, {band.right, band.bottom});
}
