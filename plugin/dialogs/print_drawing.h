#pragma once
// The drawing the plug-in's table printouts share: point fonts for the printer, the page
// within its margins, the header band (free text at the left, the page number at the right),
// the grey band of column titles and framed cells, shaded when they hold no text.

#include "platform/gui/canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace print_drawing {

inline constexpr zov::gui::ColorRef Black = zov::gui::rgb(0, 0, 0);
inline constexpr zov::gui::ColorRef HeadGrey = zov::gui::rgb(208, 208, 208);
inline constexpr zov::gui::ColorRef ShadeGrey = zov::gui::rgb(224, 224, 224);
// Cell and header texts show an "&" as written.
inline constexpr unsigned TextFlags = zov::gui::dt::NoPrefix;

struct margins {
  int left = 10; // millimetres
  int top = 10;
  int right = 10;
  int bottom = 10;
};

/// The height of text laid out in rect with flags; rect takes the text's extent. An empty text
/// has no height.
int measure(zov::gui::Canvas& canvas, std::string_view text, zov::gui::Rect& rect, unsigned flags);

/// The dt:: alignment of a column format (LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER).
unsigned alignment_of(int format);

/// The gap between a cell's text and its grid lines on canvas's device: 0.75 mm, at least 2 units.
int cell_padding(const zov::gui::Canvas& canvas);

/// The height of a table row in the current font: a line and two units above and below it, the
/// room the marks of capitals reach above the font's ascent in the printer's fonts.
int row_height(zov::gui::Canvas& canvas);

/// A framed cell with text in the column's alignment, clear of the frame, or shaded without
/// text (null).
void draw_cell(zov::gui::Canvas& canvas, zov::gui::Rect rect, const std::string* text, int format);

/// The font name of size points on canvas's device.
zov::gui::LogFont point_font(const zov::gui::Canvas& canvas, const std::string& name, int size);

/// draw_rect less the margins.
zov::gui::Rect apply_margins(const zov::gui::Canvas& canvas, const zov::gui::Rect& draw_rect, const margins& page_margins);

/// The header band at the top of page, in the current font: number right-aligned, text
/// left of it, both word-wrapped. draw false only measures. @return the band's height, 10 units
/// more when text is not empty.
int draw_header(zov::gui::Canvas& canvas, const zov::gui::Rect& page, const std::string& number,
                const std::string& text, bool draw);

struct column_head {
  std::string title;
  int format = 0;
};

/// The grey band of column titles at the top of page, height high, in the current font; the
/// columns run between the edges (column count + 1 x offsets from page.left).
void draw_column_heads(zov::gui::Canvas& canvas, const zov::gui::Rect& page, int height,
                       const std::vector<int>& edges, const std::vector<column_head>& heads);

} // namespace print_drawing
