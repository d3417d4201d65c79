#pragma once
// Window titles that stay whole: a window is kept at least as wide as its title bar needs for
// the title beside the window's icon and buttons, so a title in a longer language is not cut.

class QWidget;

namespace zov::gui {

/// The width a title bar needs for the window's title, its icon and its buttons (the title
/// measured in the application's font, with room for a window manager's wider title font).
int title_bar_width(const QWidget& window);

/// Raises the window's minimum width to title_bar_width (never lowers it), and keeps it at
/// least at what the window's layout needs, also when that grows later (a minimum width set on
/// a window stops its layout from setting its own); call it after the title is set. Every
/// modal run (run_modal) does so for its dialog or message box.
void keep_title_whole(QWidget& window);

} // namespace zov::gui
