#pragma once
// The pictures of the bus scan library, drawn from its SVG files (data/artwork/scan, built in
// as ":/scan_artwork/..."): the slot pictures by the system's bitmap numbers, the button
// pictures and the frames of the search animation.

#include <QPixmap>
#include <QSize>
#include <QString>

#include <vector>

namespace scan_pictures {

inline constexpr QSize SlotSize{32, 48};
inline constexpr QSize IconSize{16, 16};
inline constexpr int AnimationFrames = 9; // the still, then eight running frames

// The slot picture of a bitmap number; an empty picture for an unknown one.
QPixmap slot_picture(int bitmap);
// A 16 x 16 button picture by file name ("search.svg").
QPixmap icon(const QString& file);
// The developer layout's picture (14042): the PC on the bus with its relays.
inline constexpr int DeveloperPicture = 14042;
inline constexpr QSize DeveloperPictureSize{96, 48};
QPixmap developer_picture();
// The frames of the search animation: the still shown while no probe runs, then the frames
// that follow each other while one runs.
const std::vector<QPixmap>& animation_frames();

} // namespace scan_pictures
