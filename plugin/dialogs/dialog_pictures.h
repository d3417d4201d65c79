#pragma once
// The pictures of the plug-in's dialogs, drawn from data/artwork/plugin_dialogs (built in as
// ":/plugin_artwork/dialogs/..."): the pictures the dialog templates show by bitmap number
// (797 the PC, 799 the relay, 791 the feeder picture, 968 the strip of online work), each in a
// picture control named for assistive tools.

#include <QString>

class QLabel;
class QPixmap;

namespace zov::gui {
class Dialog;
}

namespace dialog_pictures {

inline constexpr int Pc = 797;
inline constexpr int Relay = 799;
inline constexpr int FeederPicture = 791;
inline constexpr int OnlineStrip = 968;

/// The built-in artwork file ("set_switch.svg") as its resource path.
QString artwork(const char* file);
/// A centred picture named by the text of string id name.
QLabel* picture_label(const QPixmap& pixmap, unsigned name);
/// Adds the picture control `control` showing bitmap (one of the numbers above) to dialog;
/// the strip stretches across the dialog's width at its own height.
QLabel* add_picture(zov::gui::Dialog& dialog, int control, int bitmap);

} // namespace dialog_pictures
