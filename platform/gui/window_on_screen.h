#pragma once
// Brings a window whose place came from the store whole onto the screen it opens on.

class QWidget;

namespace zov::gui {

// Moves window (a top-level widget, frame included) as little as possible so that it stands
// whole within the available area of the screen it opens on (the screen under its centre, else
// its own screen), and shrinks it only where it is larger than that area. A window not yet shown
// is kept so again after its first paint, when its frame's edges are known.
void keep_on_screen(QWidget& window);

} // namespace zov::gui
