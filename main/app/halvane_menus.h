#pragma once
// The main program's menu 126 and its tool bars 127 and 128: which commands they hold, in
// which order, and the string ids of the menu texts.

#include "main/app/halvane_tool_bars.h"

namespace zov::gui {
class MainFrame;
}

namespace halvane {

// Builds menu 126 and the tool bar of id in the application's command manager, gives every
// command of the menu its menu text and every button its picture, and puts both into frame.
void install_menu_and_tool_bar(zov::gui::MainFrame& frame, int tool_bar_id);

} // namespace halvane
