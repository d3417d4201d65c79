#pragma once
// Kelvara's artwork, drawn from data/artwork/kelvara (built in as ":/kelvara_artwork/..."): the
// window icon, the tool bar's buttons by command, the channel tree's images, the Print pages
// list's images and the mouse pointers of the tree and the chart.

#include <QCursor>
#include <QIcon>

namespace viewer::pictures {

// The size of a tool bar button's picture.
inline constexpr int tool_width = 16;
inline constexpr int tool_height = 15;

/// The program's window icon.
QIcon window_icon();
/// The tool bar picture of command id; a null icon for a command without one.
QIcon tool_icon(unsigned id);
/// The channel tree's image of tree_image (channel_tree_model.h); the analog one for an image
/// the table does not know.
QIcon tree_image(int image);

// The rows of the Print pages list.
enum class page_row { chart_row, automatic_break, manual_break };
QIcon print_pages_image(page_row row);

// The pointers, by the number of the picture they show.
inline constexpr int PointerArrow = 104;
inline constexpr int PointerDropAllowed = 105;
inline constexpr int PointerRefused = 106;
inline constexpr int PointerCursorLine = 132;
inline constexpr int PointerJoinGroup = 133;
inline constexpr int PointerNewRow = 134;
inline constexpr int PointerZoom = 135;
inline constexpr int PointerPan = 136;
/// The pointer of that number, with its hot spot; the arrow for a number without a picture.
QCursor pointer(int number);
/// The picture alone; null for an unknown number.
QPixmap pointer_picture(int number);
/// The hot spot of the pointer of that number within its picture.
QPoint pointer_hot_spot(int number);
/// The pointer of that number as a drag shows it (QDrag::setDragCursor), which takes a picture
/// and puts the hot spot at its centre: the picture on a transparent ground that puts its own
/// hot spot there. Null for an unknown number.
QPixmap drag_pointer_picture(int number);

} // namespace viewer::pictures
