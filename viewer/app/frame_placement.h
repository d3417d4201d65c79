#pragma once
// The main window's placement as the profile keeps it: ten integers, "%d,%d,..." in the order
// show state, flags, minimised position x and y, maximised position x and y, and the normal
// rectangle's left, right, top and bottom.

#include "platform/gui/gdi_types.h"

#include <optional>
#include <string>

namespace viewer {

struct frame_placement {
  int show = 1;
  int flags = 0;
  zov::gui::Point min_position{-1, -1};
  zov::gui::Point max_position{-1, -1};
  zov::gui::Rect normal;
  friend bool operator==(const frame_placement&, const frame_placement&) = default;
};

std::string format_placement(const frame_placement& placement);
/// The placement of text; nothing for fewer than ten integers or a normal rectangle that makes
/// no window (the window is kept on the screen where it opens).
std::optional<frame_placement> parse_placement(const std::string& text);

/// The stored placement of the main window (the profile's "Mainwinow" section), and storing it.
std::optional<frame_placement> read_stored_placement();
bool store_placement(const frame_placement& placement);

} // namespace viewer
