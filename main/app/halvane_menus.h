#pragma once
// The main program's menu 126 and its tool bars 127 and 128: which commands they hold, in
// which order, and the string ids of the menu texts.

#include <span>

class CMainFrame;

namespace halvane {

// Tool bar 127 (with the companion-program buttons) and 128 (without); 0 is a separator.
inline constexpr unsigned ToolBar127[] = {33004, 33061, 33003, 33064, 33065, 33005, 0,     33066, 33069,
                                          33071, 33072, 0,     33012, 0,     33074, 33075, 0,     33015,
                                          33049, 33007, 33008, 33009, 33010, 33011, 33014};
inline constexpr unsigned ToolBar128[] = {33004, 33061, 33003, 33064, 33065, 33005, 0,     33066,
                                          33069, 33071, 33072, 0,     33012, 0,     33015, 0,
                                          33049, 33007, 33008, 33009, 33010, 33011, 33014};

// The buttons of tool bar id (127 or 128; anything else: 128).
std::span<const unsigned> tool_bar_buttons(int id);

// Builds menu 126 and the tool bar of id in the application's command manager, gives every
// command of the menu its menu text and every button its picture, and puts both into frame.
void install_menu_and_tool_bar(CMainFrame& frame, int tool_bar_id);

} // namespace halvane
