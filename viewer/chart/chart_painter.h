#pragma once
// The chart of a record as the screen and the printer show it: the layout of the display rows
// below the eight header lines, their painting (rows, cursors), the time scale of the ruler,
// and the pagination and printing of the rows. It reads the record from the chart model
// CRecorder and the sizes and fonts from the preferences; it draws on any canvas.

#include "platform/gui/gdi_types.h"
#include "viewer/chart/channel_painter.h"
#include "viewer/core/c_prefs.h"

#include <array>
#include <string>
#include <vector>

namespace zov::gui {
class Canvas;
}

namespace viewer {

class CRecorder;
struct CChartRow;

// One page of a printout: which rows it carries and where everything goes.
struct CPrintPage {
  int first_row = 0;
  int last_row = -1;
  int left = 0;
  int right = 0;
  std::array<int, 8> header_lines{};
  std::array<int, 2> footer_lines{};
  std::vector<zov::gui::Rect> row_rects;
  zov::gui::Rect top_scale;
  zov::gui::Rect bottom_scale;
};

class chart_painter {
public:
  static constexpr int row_left = 10;
  static constexpr zov::gui::ColorRef cursor1_colour = 0xFF0000;  // blue
  static constexpr zov::gui::ColorRef cursor2_colour = 0x0000FF;  // red
  static constexpr zov::gui::ColorRef values_colour = 0x00C000;   // green

  chart_painter(CRecorder& recorder, CPrefs& prefs);
  CRecorder& Recorder() const { return m_recorder; }

  /// The screen fonts again from the preferences (after the preferences changed).
  void RecreateFonts();
  /// The system colours the chart paints with (names' background, grid).
  void SetColours(zov::gui::ColorRef window, zov::gui::ColorRef grid);

  // --- screen ---
  /// Places the rows below the header; 1 when done.
  int CalcLayout(zov::gui::Canvas& canvas);
  /// Layout when pending, header, rows, cursors and the values cursor.
  void Draw(zov::gui::Canvas& canvas);
  void DrawHeader(zov::gui::Canvas& canvas);
  /// The ruler's time scale in the ruler's client rectangle, following the chart's
  /// horizontal scroll position; nothing without channels.
  void DrawRuler(zov::gui::Canvas& canvas, const zov::gui::Rect& client, int scroll_x);
  zov::gui::Rect RulerRect(const zov::gui::Rect& client, int scroll_x) const;
  /// Width and height the chart view scrolls over.
  zov::gui::Size GetScrollSize() const;
  /// The row whose rectangle holds the point (index -1), else -1 with index the number of rows
  /// above y (where a new row would go).
  int HitRow(int x, int y, int& index) const;
  /// The names row shows, as the chart draws them (a scaled channel's with its factor), a
  /// group's joined by ", "; empty for a row that does not exist.
  std::string RowShownName(int row) const;
  /// Draws row into (0, 0, width, height) of canvas; false when there is no such row.
  bool DrawRowForCopy(zov::gui::Canvas& canvas, int row, int& width, int& height);

  // --- display switches ---
  void SetTimestamps(int on);
  int GetTimestamps() const { return m_time_stamps; }
  void SetPoints(int on);
  void SetGrid(int on);
  /// The chart width follows the view; client_width is the view's width now.
  void SetFitWidth(int on, int client_width);
  int GetFitWidth() const { return m_fit_width; }
  /// The view's size changed; true when the layout follows it.
  bool OnViewSize(int client_width);
  void SetShowAllStates(int on) { m_show_all_states = on; }
  int GetShowAllStates() const { return m_show_all_states; }
  void SetLayoutPending() { m_layout_pending = 1; }
  int GetLayoutPending() const { return m_layout_pending; }

  // --- cursors ---
  void ShowCursors(int on) { m_cursors_shown = on; }
  int GetCursorsShown() const { return m_cursors_shown; }
  void SetCursors(int first, int second);
  int GetCursor1() const { return m_cursor[0]; }
  int GetCursor2() const { return m_cursor[1]; }
  void ShowValuesCursor(int on, int sample);
  int GetValuesCursorShown() const { return m_values_shown; }
  int GetValuesCursor() const { return m_values_sample; }

  /// The rubber band of a zoom, drawn over the rows while shown.
  void ShowZoomBand(int on, const zov::gui::Rect& band) {
    m_band_shown = on;
    m_band = band;
  }
  int GetZoomBandShown() const { return m_band_shown; }

  const std::vector<zov::gui::Rect>& RowRects() const { return m_row_rects; }
  int GetRowsTop() const { return m_rows_top; }
  int GetRowsBottom() const { return m_rows_bottom; }
  int GetChartHeight() const { return m_chart_height; }
  int GetDigitalRowHeight() const { return m_digital_row_height; }

  // --- printing ---
  /// Pages of the rows on a printable area of page_size device units; 0 and no pages when
  /// a row does not fit on a page (the user is told) or there is no row.
  int BeginPrinting(zov::gui::Canvas& canvas, zov::gui::Size page_size);
  int Paginate(zov::gui::Canvas& canvas);
  /// Page page_number (1-based) of the pages made; nothing for a page that does not exist.
  void PrintPage(zov::gui::Canvas& canvas, int page_number);
  const std::vector<CPrintPage>& Pages() const { return m_pages; }
  void ClearPages() { m_pages.clear(); }
  std::vector<int>& PageBreaks() { return m_page_breaks; }
  const std::string& FooterText(int line) const { return m_footer_texts.at(static_cast<size_t>(line)); }

  /// The screen font the chart draws the channel's texts with.
  const zov::gui::LogFont& ScreenFont(const CChannel& channel) const;

private:
  struct print_fonts {
    zov::gui::LogFont analog, digital, header, footer;
  };

  void DrawRow(zov::gui::Canvas& canvas, CChartRow& row, const zov::gui::Rect& rect, const paint_params& analog,
               const paint_params& digital, int first_name_x);
  void DrawCursorLine(zov::gui::Canvas& canvas, int sample, zov::gui::ColorRef colour);
  int RowWidth() const;
  int LargestLabelWidth(zov::gui::Canvas& canvas, const zov::gui::LogFont& analog, const zov::gui::LogFont& digital);
  paint_params Params(zov::gui::Canvas& canvas, const zov::gui::LogFont& font) const;

  CRecorder& m_recorder;
  CPrefs& m_prefs;
  zov::gui::LogFont m_analog_font, m_row_font, m_ruler_font, m_header_font;
  zov::gui::ColorRef m_window_colour = 0xFFFFFF;
  zov::gui::ColorRef m_grid_colour = 0x808080;
  int m_time_stamps = 0;
  int m_fit_width = 0;
  int m_show_all_states = 0;
  int m_layout_pending = 1;
  int m_row_height_pending = 1;
  int m_digital_row_height = 10;
  int m_chart_height = 50;
  int m_rows_top = 0;
  int m_rows_bottom = 0;
  std::vector<zov::gui::Rect> m_row_rects;
  int m_cursors_shown = 0;
  std::array<int, 2> m_cursor{};
  int m_values_shown = 0;
  int m_values_sample = 0;
  int m_band_shown = 0;
  zov::gui::Rect m_band;

  zov::gui::Rect m_page_rect;
  int m_print_scale_height = 0;
  print_fonts m_print_fonts;
  std::array<std::string, 2> m_footer_texts;
  std::vector<CPrintPage> m_pages;
  std::vector<int> m_page_breaks;
};

/// The print font of a screen font: its height taken as points, at the printer's resolution.
zov::gui::LogFont print_font(const zov::gui::LogFont& screen, int dpi);
/// The footer's page line: the first placeholder of format becomes page, the second count
/// (zov::fill_placeholders).
std::string page_line(const std::string& format, int page, int count);

} // namespace viewer
