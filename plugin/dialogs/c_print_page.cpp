/*
 * Prints the rows of a list control as a ruled table over as many pages as they need.
 * prepare_printing takes the row count and columns from the list, begin_printing fits the columns
 * to the page and derives the rows per page and the page count, and print_page draws one page from
 * these figures. Cell texts are read only while a page is drawn, so the list must stay alive and
 * keep its rows until the last page. m_edges holds plain widths after the first step and page
 * positions after the second.
 */
#include "plugin/dialogs/c_print_page.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/canvas.h"
#include "plugin/dialogs/print_drawing.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/print_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using zov::gui::Canvas;
using zov::gui::Rect;
using namespace print_drawing;

constexpr int MaxTitleLength = 127;
constexpr int MaxCellLength = 1023;
constexpr int FooterGap = 2;

void refuse(unsigned text) { zov::message_box(zov::load_string(text), "", zov::mb::Ok | zov::mb::IconWarning); }

} // namespace

c_print_page::c_print_page()
    : m_page_number_format(zov::load_string(plugin_ids::text::Page) + " %d " + zov::load_string(plugin_ids::text::Of) +
                           " %d") {}

void c_print_page::set_footer_text(const std::string& text, int with_time) {
  m_footer_text = text;
  m_footer_time = with_time != 0;
}

bool c_print_page::prepare_printing(zov::gui::PrintInfo& info, bool preview) {
  info.min_page = 1;
  // Without a list, rows or columns the job ends here with no message and no print dialog.
  if (!m_list || m_list->GetItemCount() <= 0 || m_list->GetColumnCount() <= 0)
    return false;
  m_row_count = m_list->GetItemCount();
  m_columns = read_list_columns(*m_list, MaxTitleLength);
  // One slot more than there are columns: slot 0 stays 0 as the table's left edge, and the width
  // of column i goes into slot i + 1. A negative width counts as 0.
  m_edges.assign(m_columns.size() + 1, 0);
  std::int64_t total_width = 0;
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    m_edges[i + 1] = std::max(0, m_columns[i].width);
    total_width += m_edges[i + 1];
  }
  // begin_printing divides by the sum of the widths, so a sum of 0 has to be refused here.
  if (total_width == 0) {
    refuse(plugin_ids::text::ColumnsWithoutWidth);
    return false;
  }
  return c_print_job::prepare_printing(info, preview);
}

zov::gui::LogFont c_print_page::device_font(const Canvas& canvas, const font_choice& choice) const {
  return point_font(canvas, choice.name, choice.size);
}

Rect c_print_page::apply_margins(const Canvas& canvas, const Rect& draw_rect) const {
  return print_drawing::apply_margins(canvas, draw_rect, {m_margin_left, m_margin_top, m_margin_right, m_margin_bottom});
}

void c_print_page::begin_printing(Canvas& canvas, zov::gui::PrintInfo& info) {
  m_text_log_font = device_font(canvas, m_text_font);
  m_header_log_font = device_font(canvas, m_header_font);
  m_footer_log_font = device_font(canvas, m_footer_font);
  canvas.set_font(m_text_log_font);
  m_row_height = print_drawing::row_height(canvas);

  Rect page = apply_margins(canvas, info.draw_rect);
  // Turns widths into running sums and scales them to the page: widths 50, 100 and 50 become edges
  // 0, 50, 150 and 200, and on a page 1000 wide the factor 5 makes them 0, 250, 750 and 1000. The
  // sum is formed in 64 bits and capped, so huge widths cannot overflow into negative edges.
  for (std::size_t i = 1; i < m_edges.size(); ++i)
    m_edges[i] = static_cast<int>(std::min<std::int64_t>(std::int64_t(m_edges[i]) + m_edges[i - 1], INT32_MAX));
  const double factor = double(page.width()) / m_edges.back();
  for (int& edge : m_edges)
    edge = static_cast<int>(edge * factor);

  // Room for the column titles, which print_page draws between the header and the first row.
  page.top += m_row_height;
  // Only the height is wanted here; the page count is not known yet, so zeros stand in for the
  // numbers.
  page.top += draw_header(canvas, page, 0, 0, false);
  m_footer_height = measure_footer(canvas, page);
  page.bottom -= m_footer_height;
  // A row takes its height plus 1 for the rule, and one such step is left free: a height of 1000
  // with rows of 19 gives 1000 / 20 - 1 = 49.
  m_rows_per_page = page.height() / (m_row_height + 1) - 1;
  // Also keeps the divisor of the page count positive. Clearing continue_printing makes the base
  // class skip all pages, though it still calls end_printing.
  if (m_rows_per_page <= 0) {
    refuse(plugin_ids::text::PageTooSmall);
    info.continue_printing = false;
    return;
  }
  // Rounds up, so a partly filled last page counts: 100 rows at 49 per page give 148 / 49 = 3
  // pages.
  info.max_page = (m_row_count + m_rows_per_page - 1) / m_rows_per_page;
}

int c_print_page::measure_footer(Canvas& canvas, const Rect& page) {
  canvas.set_font(m_footer_log_font);
  Rect rect = page;
  return measure(canvas, screen_lines(m_composed_footer), rect, zov::gui::dt::WordBreak) + FooterGap;
}

void c_print_page::print_page(Canvas& canvas, zov::gui::PrintInfo& info) {
  m_composed_footer = m_footer_time ? m_footer_text + "\r\n" + print_time_text() : m_footer_text;
  Rect page = apply_margins(canvas, info.draw_rect);
  canvas.set_bk_mode(zov::gui::BkMode::Transparent);
  canvas.set_text_color(Black);
  canvas.set_pen({Black, 1, zov::gui::PenStyle::Solid});
  canvas.set_null_brush();
  page.top += draw_header(canvas, page, info.current_page, info.max_page, true);
  draw_column_heads(canvas, page);
  page.top += m_row_height;
  draw_rows(canvas, page, info.current_page);
  draw_footer(canvas, info.draw_rect);
  canvas.set_bk_mode(zov::gui::BkMode::Opaque);
}

int c_print_page::draw_header(Canvas& canvas, const Rect& page, int page_number, int page_count, bool draw) {
  canvas.set_font(m_header_log_font);
  const std::string number =
      m_page_number_format.empty()
          ? std::string()
          : zov::fill_placeholders(m_page_number_format, {std::to_string(page_number), std::to_string(page_count)});
  return print_drawing::draw_header(canvas, page, number, screen_lines(m_header_text), draw);
}

// The right edge is the next column's left edge; column + 1 is valid for the last column because
// m_edges has one entry more than m_columns.
Rect c_print_page::cell_rect(const Rect& page, int column, int top) const {
  return {page.left + m_edges[column], top, page.left + m_edges[column + 1], top + m_row_height};
}

void c_print_page::draw_column_heads(Canvas& canvas, const Rect& page) {
  canvas.set_font(m_text_log_font);
  std::vector<column_head> heads;
  for (const list_column& column : m_columns)
    heads.push_back({column.title, column.format});
  print_drawing::draw_column_heads(canvas, page, m_row_height, m_edges, heads);
}

void c_print_page::draw_rows(Canvas& canvas, const Rect& page, int page_number) {
  canvas.set_font(m_text_log_font);
  // Page numbers start at 1: with 49 rows per page, page 3 begins at row 98, and of 100 rows it
  // draws the last two.
  const int first = (page_number - 1) * m_rows_per_page;
  int slot = 0;
  for (; slot < m_rows_per_page && first + slot < m_row_count; ++slot) {
    const int row = first + slot;
    const int top = page.top + slot * (m_row_height + 1);
    // A separator row passes null instead of a text, so its cells are drawn shaded, and its texts
    // are not read.
    const bool separator = m_list->IsSeparator(row) != 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
      const std::string text = separator ? std::string() : read_list_cell(*m_list, row, int(i), MaxCellLength);
      draw_cell(canvas, cell_rect(page, int(i), top), separator ? nullptr : &text, m_columns[i].format);
    }
  }
  // slot now holds the number of rows drawn, so on a short last page the closing line lies right
  // under the last row.
  const int bottom = page.top + slot * (m_row_height + 1);
  canvas.draw_line({page.left, bottom}, {page.right, bottom});
}

void c_print_page::draw_footer(Canvas& canvas, const Rect& draw_rect) {
  canvas.set_font(m_footer_log_font);
  const Rect page = apply_margins(canvas, draw_rect);
  Rect band{page.left, page.bottom - m_footer_height, page.right, draw_rect.bottom};
  canvas.draw_text(screen_lines(m_composed_footer), band, zov::gui::dt::WordBreak | zov::gui::dt::Left | TextFlags);
}
