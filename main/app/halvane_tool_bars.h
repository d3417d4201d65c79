#pragma once
// The buttons of the main program's tool bars 127 and 128, which the menus build and the
// tool bar pictures follow.

#include "main/app/halvane_ids.h"

#include <span>

namespace halvane {

// Tool bar 127 (with the companion-program buttons) and 128 (without); 0 is a separator.
inline constexpr unsigned ToolBar127[] = {33004, 33061, 33003, 33064, 33065, 33005, 0,     33066, 33069,
                                          33071, 33072, 0,     33012, 0,     33074, 33075, 0,     33015,
                                          33049, 33007, 33008, 33009, 33010, 33011, 33014};
inline constexpr unsigned ToolBar128[] = {33004, 33061, 33003, 33064, 33065, 33005, 0,     33066,
                                          33069, 33071, 33072, 0,     33012, 0,     33015, 0,
                                          33049, 33007, 33008, 33009, 33010, 33011, 33014};

// The buttons of tool bar id (127 or 128; anything else: 128).
inline std::span<const unsigned> tool_bar_buttons(int id) {
  if (id == res::ToolBar)
    return ToolBar127;
  return ToolBar128;
}

} // namespace halvane
