#pragma once
// Brings a window whose place came from the store whole onto the screen it opens on.

#include "platform/registry/stored_geometry.h"

#include <QRect>

class QWidget;

namespace zov::gui {

// Moves window (a top-level widget, frame included) as little as possible so that it stands
// whole within the available area of the screen it opens on (the screen under its centre, else
// its own screen), and shrinks it only where it is larger than that area. A window not yet shown
// is kept so again after its first paint, when its frame's edges are known.
void keep_on_screen(QWidget& window);

// The rectangle by its edges (right and bottom just outside it).
zov::StoredPlace place_of(const QRect& rect);

} // namespace zov::gui
