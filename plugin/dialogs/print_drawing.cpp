/*
 * Lays out and draws the parts of a printed table page on a Canvas. Millimetres and points turn
 * into device units through the canvas's dpi, whereas fixed gaps count device units directly.
 * Heights come from a measuring pass with CalcRect, so draw_header can be asked for its height
 * first and called again to draw. Nothing is kept between calls; text sizes follow the canvas's
 * current font, which must be in place before measuring.
 */
#include "plugin/dialogs/print_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace print_drawing {

using zov::gui::Canvas;
using zov::gui::Rect;

namespace {
constexpr int HeaderTextGap = 10; // below the header band when it has a text
} // namespace

int measure(Canvas& canvas, std::string_view text, Rect& rect, unsigned flags) {
  if (text.empty()) {
    rect.right = rect.left;
    rect.bottom = rect.top;
    return 0;
  }
  return canvas.draw_text(text, rect, flags | zov::gui::dt::CalcRect | TextFlags);
}

unsigned alignment_of(int format) {
  // The centre bit is tested first, so a format with both low bits set (3) is centred; 1 alone is
  // right, 0 left.
  if (format & 2)
    return zov::gui::dt::Center;
  return format & 1 ? zov::gui::dt::Right : zov::gui::dt::Left;
}

int cell_padding(const Canvas& canvas) {
  constexpr double PaddingMillimetres = 0.75;
  // At 600 dpi 0.75 mm is 17.7, so 18 units; at 50 dpi 1.48 rounds to 1 and the floor makes it 2.
  return std::max(2, static_cast<int>(std::lround(canvas.dpi_x() * PaddingMillimetres / 25.4)));
}

int row_height(Canvas& canvas) { return canvas.text_extent("X").cy + 4; }

// The text keeps a gap to both grid lines: drawn against them, the frame would cover the first
// or last glyph's edge, which at a low resolution takes a whole stroke ("0.1" reading ".1").
void draw_cell(Canvas& canvas, Rect rect, const std::string* text, int format) {
  if (text) {
    const int padding = cell_padding(canvas);
    // The max keeps the box from turning inside out in a narrow column: with padding 18 and width
    // 20 it becomes 0 wide, not -16.
    Rect text_rect{rect.left + padding, rect.top, std::max(rect.left + padding, rect.right - padding), rect.bottom};
    canvas.draw_text(*text, text_rect, alignment_of(format) | zov::gui::dt::VCenter | TextFlags);
  } else {
    canvas.fill_rect(rect, ShadeGrey);
  }
  canvas.rectangle(rect);
}

zov::gui::LogFont point_font(const Canvas& canvas, const std::string& name, int size) {
  zov::gui::LogFont font;
  font.set_face(name);
  // A negative height asks for the character height without internal leading: 10 points at 600 dpi
  // give -83.
  font.height = -static_cast<std::int32_t>(std::lround(size * canvas.dpi_y() / 72.0));
  return font;
}

Rect apply_margins(const Canvas& canvas, const Rect& draw_rect, const margins& page_margins) {
  const auto device_units = [](int millimetres, int dpi) {
    return static_cast<int>(std::lround(millimetres * 100 * dpi / 2540.0));
  };
  Rect page = draw_rect;
  page.left += device_units(page_margins.left, canvas.dpi_x());
  page.top += device_units(page_margins.top, canvas.dpi_y());
  page.right -= device_units(page_margins.right, canvas.dpi_x());
  page.bottom -= device_units(page_margins.bottom, canvas.dpi_y());
  return page;
}

int draw_header(Canvas& canvas, const Rect& page, const std::string& number, const std::string& text, bool draw) {
  // Starts as an empty box at the right edge, so without a number the text gets the full page
  // width and the box adds no height.
  Rect number_box{page.right, page.top, page.right, page.top};
  if (!number.empty()) {
    Rect measured = page;
    const int height = measure(canvas, number, measured, zov::gui::dt::WordBreak | zov::gui::dt::Right);
    number_box = {page.right - measured.width(), page.top, page.right, page.top + height};
    if (draw)
      canvas.draw_text(number, number_box, zov::gui::dt::WordBreak | zov::gui::dt::Right | TextFlags);
  }
  int text_height = 0;
  if (!text.empty()) {
    Rect text_box{page.left, page.top, number_box.left, page.bottom};
    text_height = measure(canvas, text, text_box, zov::gui::dt::WordBreak);
    text_box = {page.left, page.top, number_box.left, page.top + text_height};
    if (draw)
      canvas.draw_text(text, text_box, zov::gui::dt::WordBreak | zov::gui::dt::Left | TextFlags);
  }
  return std::max(number_box.height(), text_height) + (text.empty() ? 0 : HeaderTextGap);
}

void draw_column_heads(Canvas& canvas, const Rect& page, int height, const std::vector<int>& edges,
                       const std::vector<column_head>& heads) {
  const Rect band{page.left, page.top, page.right, page.top + height};
  canvas.fill_rect(band, HeadGrey);
  canvas.rectangle(band);
  // A column needs both its edges: three heads with three edges draw only two cells.
  for (std::size_t i = 0; i < heads.size() && i + 1 < edges.size(); ++i) {
    const Rect cell{page.left + edges[i], page.top, page.left + edges[i + 1], page.top + height};
    draw_cell(canvas, cell, &heads[i].title, heads[i].format);
  }
}

} // namespace print_drawing
