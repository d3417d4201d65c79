/*
 * Places the header and the display rows below each other, draws them on the screen, and divides
 * the same rows into printed pages. Changes to fonts, time stamps or fitted width only mark the
 * layout pending; the next Draw runs CalcLayout, and hit tests and row copies then use the
 * rectangles it stored. Printing runs from BeginPrinting through Paginate, which fixes fonts and
 * pages, to PrintPage for each page. Screen and paper share the channel objects and DrawRow, so
 * after a printed page the screen layout has to be made again.
 */
#include "viewer/chart/chart_painter.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/canvas.h"
#include "platform/text/cp1252.h"
#include "platform/text/text_fill.h"
#include "viewer/chart/pref_fonts.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace viewer {
namespace {

using zov::gui::Canvas;
using zov::gui::LogFont;
using zov::gui::Rect;

// The text whose height sets the height of binary and event rows: ascender, descender and an
// umlaut's dots.
constexpr const char* row_probe = "Xg\xC3\x84";
constexpr int header_lines = CRecorder::header_text_count;

// Time stamps need room for their labels: a text 16 high gives a row of 30 (30.4 cut off) without
// them and 40 with them.
int row_height_of(int text_height, int time_stamps) {
  return static_cast<int>(text_height * (time_stamps ? 2.5 : 1.9));
}

// The rectangle is measured from the text itself, so nothing is cut off, and NoPrefix keeps an "&"
// in the text as a character.
void text_out(Canvas& canvas, int x, int y, const std::string& text) {
  const zov::gui::Size size = canvas.text_extent(text);
  Rect where{x, y, x + size.cx, y + size.cy};
  canvas.draw_text(text, where, zov::gui::dt::SingleLine | zov::gui::dt::NoClip | zov::gui::dt::NoPrefix);
}

// An empty text is measured as a blank, so an empty first header line still takes up its height.
// The font stays selected in the canvas afterwards.
int text_height(Canvas& canvas, const LogFont& font, const std::string& text) {
  canvas.set_font(font);
  return canvas.text_extent(text.empty() ? std::string(" ") : text).cy;
}

} // namespace

// Takes the screen font's height as points, 72 to the inch: 10 at 600 dpi becomes 83. The negative
// sign asks for character height rather than cell height, and the minimum of 1 avoids 0, which
// would select a default size.
LogFont print_font(const LogFont& screen, int dpi) {
  LogFont font = screen;
  const int points = std::abs(screen.height);
  font.height = -std::max(1, points * dpi / 72);
  return font;
}

std::string page_line(const std::string& format, int page, int count) {
  return zov::fill_placeholders(format, {std::to_string(page), std::to_string(count)});
}

chart_painter::chart_painter(CRecorder& recorder, CPrefs& prefs) : m_recorder(recorder), m_prefs(prefs) {
  RecreateFonts();
}

// The height of binary and event rows is measured from the row font, so it has to be taken again
// along with the layout. The constructor comes through here, which makes the first Draw lay out.
void chart_painter::RecreateFonts() {
  m_analog_font = m_row_font = m_ruler_font = get_font(m_prefs, pref_font::display);
  m_header_font = get_font(m_prefs, pref_font::head);
  m_row_height_pending = 1;
  m_layout_pending = 1;
}

void chart_painter::SetColours(zov::gui::ColorRef window, zov::gui::ColorRef grid) {
  m_window_colour = window;
  m_grid_colour = grid;
}

const LogFont& chart_painter::ScreenFont(const CChannel& channel) const {
  switch (channel.GetKind()) {
  case CChannel::Analog: return m_analog_font;
  case CChannel::TimeScale: return m_ruler_font;
  default: return m_row_font;
  }
}

paint_params chart_painter::Params(Canvas& canvas, const LogFont& font) const {
  return paint_params{canvas, font, m_window_colour, m_grid_colour, m_show_all_states};
}

int chart_painter::RowWidth() const { return m_fit_width ? m_prefs.GetFittedWidth() : static_cast<int>(m_prefs.GetScaledWidth()); }

// Gives every channel the widest label room, so that all plots begin at the same x and one cursor
// line fits all rows. Two passes are needed, since the widest is known only after the first.
int chart_painter::LargestLabelWidth(Canvas& canvas, const LogFont& analog, const LogFont& digital) {
  int widest = 0;
  for (CChannel* channel : m_recorder.AllChannels())
    widest = std::max(widest, label_width(*channel, canvas, channel->GetKind() == CChannel::Analog ? analog : digital));
  for (CChannel* channel : m_recorder.AllChannels()) {
    channel->SetLabelWidth(widest);
    channel->ResetTimeScale();
  }
  return widest;
}

// Measures with the screen fonts and changes the label widths of the channels, so it must run
// again after a printed page.
int chart_painter::CalcLayout(Canvas& canvas) {
  int y = 10 + header_lines * text_height(canvas, m_header_font, m_recorder.GetHeaderText(0)) + 10;
  m_rows_top = y;
  // Measured only after a change of font or time stamps; otherwise the stored height is used
  // again.
  if (m_row_height_pending) {
    canvas.set_font(m_row_font);
    m_digital_row_height = row_height_of(canvas.text_extent(row_probe).cy, m_time_stamps);
    m_row_height_pending = 0;
  }
  const int analog_height = static_cast<int>(m_prefs.GetScaledHeight());
  const int width = RowWidth();
  LargestLabelWidth(canvas, m_analog_font, m_row_font);
  m_row_rects.clear();
  for (const CChartRow& row : m_recorder.Rows()) {
    // Only rows with an analog group follow the zoomed height; the others keep the height given by
    // their text.
    const int height = row.group.empty() ? m_digital_row_height : analog_height;
    m_row_rects.push_back({row_left, y, row_left + width, y + height});
    y += height + 10;
  }
  // y already includes the gap after the last row: if that row ends at 500, cursor lines reach
  // down to 510 and the chart is 520 high.
  m_chart_height = y + 10;
  m_rows_bottom = y;
  return 1;
}

void chart_painter::DrawHeader(Canvas& canvas) {
  canvas.set_font(m_header_font);
  canvas.set_text_color(0x000000);
  canvas.set_bk_mode(zov::gui::BkMode::Transparent);
  // The same measure as in CalcLayout, so the lines end where the layout expects them to.
  const int line = text_height(canvas, m_header_font, m_recorder.GetHeaderText(0));
  for (int i = 0; i < header_lines; ++i)
    text_out(canvas, 10, 10 + i * line, zov::cp1252_to_utf8(m_recorder.GetHeaderText(i)));
}

void chart_painter::DrawRow(Canvas& canvas, CChartRow& row, const Rect& rect, const paint_params& analog,
                            const paint_params& digital, int first_name_x) {
  if (!row.group.empty()) {
    // The channels of a group share the largest of their automatic scales, so that their traces
    // can be compared: 1 and 3 make both 3.
    int common = 0;
    for (CAnalogChannel* channel : row.group)
      common = std::max(common, channel->GetAutoScale());
    int name_x = first_name_x;
    for (CAnalogChannel* channel : row.group) {
      channel->SetScale(common);
      // The names stand side by side: a first name at 20 that is 60 wide puts the second one at
      // 80.
      channel->SetNameX(name_x);
      name_x += name_width(*channel, canvas, analog.font);
    }
    for (CAnalogChannel* channel : row.group)
      layout_and_draw(*channel, analog, rect);
    return;
  }
  // A digital channel goes before a logical one; a row that has neither draws nothing.
  if (CChannel* single = row.digital ? static_cast<CChannel*>(row.digital) : row.logical)
    layout_and_draw(*single, digital, rect);
}

void chart_painter::Draw(Canvas& canvas) {
  if (m_layout_pending) {
    if (!CalcLayout(canvas))
      return;
    m_layout_pending = 0;
  }
  DrawHeader(canvas);
  auto& rows = m_recorder.Rows();
  // Each row is drawn into the rectangle with the same index. If rows were added or removed
  // without a new layout the counts differ, and no row is drawn rather than one without a
  // rectangle.
  if (!rows.empty() && rows.size() == m_row_rects.size()) {
    const paint_params analog = Params(canvas, m_analog_font);
    const paint_params digital = Params(canvas, m_row_font);
    for (size_t i = 0; i < rows.size(); ++i)
      DrawRow(canvas, rows[i], m_row_rects[i], analog, digital, m_row_rects[i].left);
  }
  // Cursor lines and the band come after the rows, so that the traces do not cover them.
  if (m_cursors_shown) {
    DrawCursorLine(canvas, m_cursor[0], cursor1_colour);
    DrawCursorLine(canvas, m_cursor[1], cursor2_colour);
  }
  if (m_values_shown)
    DrawCursorLine(canvas, m_values_sample, values_colour);
  if (m_band_shown) {
    canvas.set_pen({0x000000, 1, zov::gui::PenStyle::Dot});
    const Rect& b = m_band;
    canvas.draw_line({b.left, b.top}, {b.right, b.top});
    canvas.draw_line({b.right, b.top}, {b.right, b.bottom});
    canvas.draw_line({b.right, b.bottom}, {b.left, b.bottom});
    canvas.draw_line({b.left, b.bottom}, {b.left, b.top});
  }
}

// A sample for which the reference channel gives no x draws no line.
void chart_painter::DrawCursorLine(Canvas& canvas, int sample, zov::gui::ColorRef colour) {
  const CChannel* reference = m_recorder.ReferenceChannel();
  int x = 0;
  if (!reference || !reference->SampleToX(sample, x))
    return;
  canvas.set_pen({colour, 1, zov::gui::PenStyle::DashDot});
  canvas.draw_line({x, m_rows_top}, {x, m_rows_bottom});
}

// The two samples may come in either order; whoever needs a range has to sort them.
void chart_painter::SetCursors(int first, int second) {
  m_cursor = {first, second};
}

void chart_painter::ShowValuesCursor(int on, int sample) {
  m_values_shown = on;
  m_values_sample = sample;
}

// The ruler does not scroll by itself, so its left edge is moved by the scroll position. It has
// the width of the rows, which keeps its ticks above theirs.
Rect chart_painter::RulerRect(const Rect& client, int scroll_x) const {
  const int left = row_left - scroll_x;
  return {left, client.top, left + RowWidth(), client.bottom};
}

void chart_painter::DrawRuler(Canvas& canvas, const Rect& client, int scroll_x) {
  if (!m_recorder.HasChannels())
    return;
  layout_and_draw(m_recorder.TimeScale(), Params(canvas, m_ruler_font), RulerRect(client, scroll_x));
}

// The height is that of the last CalcLayout, while the width follows the preferences at once.
// chart_interaction subtracts the same margins to get the rows' width back.
zov::gui::Size chart_painter::GetScrollSize() const { return {RowWidth() + row_left + 10, m_chart_height}; }

// On a hit index is -1. Otherwise the result is -1 and index counts the rows ending at or above y,
// which is where a new row would go: with rows at 100 to 200 and 210 to 310, y 205 gives 1 and y
// 400 gives 2.
int chart_painter::HitRow(int x, int y, int& index) const {
  index = 0;
  for (size_t i = 0; i < m_row_rects.size(); ++i) {
    if (m_row_rects[i].contains({x, y})) {
      index = -1;
      return static_cast<int>(i);
    }
    if (m_row_rects[i].bottom <= y)
      ++index;
  }
  return -1;
}

// The names of a group are joined with ", "; a row number out of range gives an empty text.
std::string chart_painter::RowShownName(int row) const {
  const auto& rows = m_recorder.Rows();
  if (row < 0 || static_cast<size_t>(row) >= rows.size())
    return {};
  const CChartRow& shown = rows[static_cast<size_t>(row)];
  std::string names;
  for (const CAnalogChannel* channel : shown.group)
    names += (names.empty() ? "" : ", ") + channel->DisplayName();
  if (const CChannel* single = shown.digital ? static_cast<const CChannel*>(shown.digital) : shown.logical)
    names = single->ShownName();
  return names;
}

// Takes the size from the last layout and fails when rows and rectangles do not match in number.
// width and height are set only on success.
bool chart_painter::DrawRowForCopy(Canvas& canvas, int row, int& width, int& height) {
  auto& rows = m_recorder.Rows();
  if (rows.size() != m_row_rects.size() || row < 0 || static_cast<size_t>(row) >= rows.size())
    return false;
  const Rect& placed = m_row_rects[static_cast<size_t>(row)];
  width = placed.width();
  height = placed.height();
  DrawRow(canvas, rows[static_cast<size_t>(row)], {0, 0, width, height}, Params(canvas, m_analog_font),
          Params(canvas, m_row_font), placed.left);
  return true;
}

void chart_painter::SetTimestamps(int on) {
  m_time_stamps = on;
  for (CChannel* channel : m_recorder.AllChannels()) {
    if (channel->GetKind() == CChannel::TimeScale)
      continue;
    channel->SetTimeLabels(on);
    // With time stamps on, binary and event rows no longer have their axis at the bottom. Analog
    // rows keep theirs as it is.
    if (channel->GetKind() != CChannel::Analog)
      channel->SetAxisAtBottom(!on);
  }
  m_layout_pending = 1;
  // Row heights use another factor with time stamps, so the stored height is no longer valid.
  m_row_height_pending = 1;
}

// Places and sizes do not depend on this, so the layout stays valid; the repaint is left to the
// caller.
void chart_painter::SetPoints(int on) {
  for (CChannel* channel : m_recorder.AllChannels())
    channel->SetPoints(on);
}

void chart_painter::SetGrid(int on) {
  for (CChannel* channel : m_recorder.AllChannels())
    channel->SetGrid(on);
  // The loop above may have reached the time scale too, and the ruler is to stay without a grid.
  m_recorder.TimeScale().SetGrid(0);
}

// Rows are 20 pixels narrower than the client area: 980 for 1000. Switching off leaves the fitted
// width stored, but RowWidth no longer uses it.
void chart_painter::SetFitWidth(int on, int client_width) {
  m_fit_width = on;
  if (on)
    m_prefs.SetFittedWidth(client_width - 20);
  m_layout_pending = 1;
}

bool chart_painter::OnViewSize(int client_width) {
  if (!m_fit_width)
    return false;
  const int width = client_width - 20;
  // A client area of 20 pixels or less leaves no width for rows, so the last usable width is kept.
  if (width <= 0)
    return false;
  m_layout_pending = 1;
  m_prefs.SetFittedWidth(width);
  return true;
}

// --- printing ---

int chart_painter::BeginPrinting(Canvas& canvas, zov::gui::Size page_size) {
  m_pages.clear();
  // Loaded at the first print and kept for later ones.
  if (m_footer_texts[0].empty()) {
    m_footer_texts[0] = zov::load_string(ids::PrintFooter);
    m_footer_texts[1] = zov::load_string(ids::PrintPageLine);
  }
  // Millimetres to device pixels, cut off: 25 mm at 600 dpi are 590. Each direction uses its own
  // resolution, since a printer's two may differ.
  const auto device = [&](int millimetres, int dpi) { return static_cast<int>(millimetres * dpi / 25.4); };
  m_page_rect = {device(m_prefs.GetPrintMargin(1), canvas.dpi_x()), device(m_prefs.GetPrintMargin(0), canvas.dpi_y()),
                 page_size.cx - device(m_prefs.GetPrintMargin(3), canvas.dpi_x()),
                 page_size.cy - device(m_prefs.GetPrintMargin(2), canvas.dpi_y())};
  // Without time stamps a page has a time scale above and below its rows. Its height must be known
  // before Paginate, which reserves the room.
  if (!m_time_stamps) {
    canvas.set_font(print_font(m_analog_font, canvas.dpi_y()));
    m_print_scale_height = static_cast<int>(2.5 * canvas.text_extent(row_probe).cy);
  }
  return Paginate(canvas);
}

int chart_painter::Paginate(Canvas& canvas) {
  m_pages.clear();
  const int dpi = canvas.dpi_y();
  // Kept in the object, because PrintPage draws with the very fonts the pages were measured with.
  m_print_fonts = {print_font(m_analog_font, dpi), print_font(m_row_font, dpi), print_font(m_header_font, dpi),
                   print_font(get_font(m_prefs, pref_font::foot), dpi)};
  const int hh = text_height(canvas, m_print_fonts.header, m_recorder.GetHeaderText(0));
  const int fh = text_height(canvas, m_print_fonts.footer, m_footer_texts[0]);
  const int analog_height = static_cast<int>(m_prefs.GetPrintChannelHeight() * dpi / 25.4);
  canvas.set_font(m_print_fonts.digital);
  const int digital_height = row_height_of(canvas.text_extent(row_probe).cy, m_time_stamps);

  const auto& rows = m_recorder.Rows();
  const auto is_break = [&](int row) {
    // The binary search needs m_page_breaks in ascending order.
    return std::binary_search(m_page_breaks.begin(), m_page_breaks.end(), row);
  };
  CPrintPage page;
  bool open = false;
  int y = 0, bottom = 0;
  const auto new_page = [&](int first_row) {
    page = CPrintPage{};
    y = m_page_rect.top;
    bottom = m_page_rect.bottom;
    for (int i = 0; i < header_lines; ++i)
      page.header_lines[static_cast<size_t>(i)] = y + i * hh;
    y += header_lines * hh;
    // Three footer heights are kept free, the first as a gap: with a height of 100 and a bottom of
    // 6000 the rows end by 5700 and the lines stand at 5800 and 5900.
    bottom -= 3 * fh;
    page.footer_lines = {bottom + fh, bottom + 2 * fh};
    if (!m_time_stamps) {
      page.top_scale = {m_page_rect.left, y, m_page_rect.right, y + m_print_scale_height};
      y = page.top_scale.bottom + hh;
      page.bottom_scale = {m_page_rect.left, bottom - m_print_scale_height, m_page_rect.right, bottom};
      bottom = page.bottom_scale.top - hh;
    }
    page.first_row = first_row;
    page.left = m_page_rect.left;
    page.right = m_page_rect.right;
    open = true;
  };
  for (int i = 0; i < static_cast<int>(rows.size());) {
    // A break ends the page before row i, provided the page has a row already, so no empty page
    // arises.
    if (open && is_break(i) && i > page.first_row) {
      page.last_row = i - 1;
      m_pages.push_back(page);
      open = false;
    }
    if (!open)
      new_page(i);
    const int h = rows[static_cast<size_t>(i)].group.empty() ? digital_height : analog_height;
    // Rows must end above the bottom, not on it. With rows 1000 high, gaps of 100, a start at 500
    // and a bottom of 3000, two rows fit (ending at 1500 and 2600) and the third would end at
    // 3700.
    if (y + h < bottom) {
      page.row_rects.push_back({m_page_rect.left, y, m_page_rect.right, y + h});
      y += h + hh;
      ++i;
      continue;
    }
    // A row that does not fit on an empty page would not fit on the next one either; without this
    // exit the loop would never end.
    if (page.row_rects.empty()) {
      m_pages.clear();
      zov::message_box(zov::load_string(ids::RowsTooTall), zov::load_string(ids::AppTitle), zov::mb::Ok);
      return 0;
    }
    // i is not advanced, so the same row is tried again on a new page.
    page.last_row = i - 1;
    m_pages.push_back(page);
    open = false;
  }
  if (open) {
    page.last_row = static_cast<int>(rows.size()) - 1;
    m_pages.push_back(page);
  }
  return static_cast<int>(m_pages.size());
}

void chart_painter::PrintPage(Canvas& canvas, int page_number) {
  if (page_number < 1 || static_cast<size_t>(page_number) > m_pages.size())
    return;
  const CPrintPage& page = m_pages[static_cast<size_t>(page_number) - 1];
  canvas.set_text_color(0x000000);
  canvas.set_bk_mode(zov::gui::BkMode::Transparent);
  canvas.set_font(m_print_fonts.header);
  for (int i = 0; i < header_lines; ++i)
    text_out(canvas, page.left, page.header_lines[static_cast<size_t>(i)],
             zov::cp1252_to_utf8(m_recorder.GetHeaderText(i)));
  canvas.set_font(m_print_fonts.footer);
  text_out(canvas, page.left, page.footer_lines[0], m_footer_texts[0]);
  text_out(canvas, page.left, page.footer_lines[1],
           page_line(m_footer_texts[1], page_number, static_cast<int>(m_pages.size())));

  // Replaces the screen's label widths by those of the print fonts.
  LargestLabelWidth(canvas, m_print_fonts.analog, m_print_fonts.digital);
  auto& rows = m_recorder.Rows();
  const paint_params analog = Params(canvas, m_print_fonts.analog);
  const paint_params digital = Params(canvas, m_print_fonts.digital);
  for (int row = page.first_row; row <= page.last_row && static_cast<size_t>(row) < rows.size(); ++row) {
    // The page's rectangles count from its own first row: row 7 of a page starting at 5 uses
    // rectangle 2.
    const Rect& rect = page.row_rects[static_cast<size_t>(row - page.first_row)];
    DrawRow(canvas, rows[static_cast<size_t>(row)], rect, analog, digital, rect.left);
  }
  if (!m_time_stamps) {
    CMarker& scale = m_recorder.TimeScale();
    // The mouse marker of the screen's ruler does not belong on paper.
    scale.SetMarker(-1);
    const paint_params scale_params = Params(canvas, m_print_fonts.digital);
    layout_and_draw(scale, scale_params, page.top_scale);
    layout_and_draw(scale, scale_params, page.bottom_scale);
  }
  // The channels now hold print measures, so the next Draw has to compute the label widths for the
  // screen again.
  m_layout_pending = 1;
}

} // namespace viewer
