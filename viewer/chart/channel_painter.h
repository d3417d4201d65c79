#pragma once
// Drawing one channel into a rectangle (a display row, the ruler, a print row): its time axis
// with labels, the optional grid, and its data. Analog traces are drawn from the min/max
// summaries once several samples fall on one pixel column, so the cost follows the pixels.

#include "platform/gui/gdi_types.h"

#include <string>
#include <vector>

namespace zov::gui {
class Canvas;
}

namespace viewer {

class CChannel;
class CAnalogChannel;

// What drawing a channel needs besides the channel.
struct paint_params {
  zov::gui::Canvas& canvas;
  zov::gui::LogFont font;                     // every text of the channel
  zov::gui::ColorRef window_colour = 0xFFFFFF; // background of the names
  zov::gui::ColorRef grid_colour = 0x808080;
  int show_all_states = 0;                    // digital: draw "Off" and "Unknown" too
};

// Where the last drawing put the major time ticks (x) and the analog y levels (y).
struct axis_marks {
  std::vector<int> ticks;
  std::vector<int> grid_levels;
};

// The text colour of the channel's name and the grey of binary boxes.
inline constexpr zov::gui::ColorRef digital_box_colour = 0xD4D4D4;

/// Lays the channel out in rect and draws its data, then (with the grid on) grid and time
/// axis. Nothing for an empty rectangle, a row too low for its texts or an empty window.
axis_marks layout_and_draw(CChannel& channel, const paint_params& params, const zov::gui::Rect& rect);

/// Room left of the plot for the y labels: 0 but for analog channels.
int label_width(CChannel& channel, zov::gui::Canvas& canvas, const zov::gui::LogFont& font);
/// Width of an analog channel's display name and the gap before the next name (6 pixels of a
/// 96 dpi screen, as wide on paper).
int name_width(const CAnalogChannel& channel, zov::gui::Canvas& canvas, const zov::gui::LogFont& font);
/// Height of the channel's name in font.
int text_height(const CChannel& channel, zov::gui::Canvas& canvas, const zov::gui::LogFont& font);

/// value with decimals ("%.*f", a point whatever the locale), with a leading "-" when negative is set.
std::string scale_label(double value, int decimals, bool negative);

} // namespace viewer
