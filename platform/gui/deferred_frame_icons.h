#pragma once
// The icons Qt gives the frame's own buttons (the extension buttons of menu and tool bars, a
// dock's title buttons) are read when they are first drawn, not when the button is made:
// reading the first of them loads every image-format plug-in before the first window, and
// those buttons are mostly hidden. The application installs the style at its start.

class QStyle;

namespace zov::gui {

/// A style over the application's own that hands out the frame buttons' icons unread: each is
/// read from the base style when it is first drawn or measured; every other icon and all
/// drawing are the base style's.
QStyle* make_deferred_frame_icons_style();
/// Makes that style the application's. Call before the first window is made.
void defer_frame_icons();

} // namespace zov::gui
