#pragma once
// Where a resizable dialog stood when it last closed. The host program's framework profile
// keeps it per user (HKEY_CURRENT_USER), in a section named by the dialog's key: "(valid)" 1 once
// stored; "Left", "Top", "Right", "Bottom", the dialog's rectangle on the desktop without its
// window frame (right and bottom just outside it); "Visibility" 1 when it was shown; "State"
// 1 normal, 2 minimised, 3 maximised. Only the rectangle is ever given back.

#include <QRect>

#include <optional>
#include <string_view>

class QWidget;

/// The rectangle stored under key; none when "(valid)" is not 1, a value is missing, or the
/// rectangle is empty or beyond any desktop.
std::optional<QRect> read_dialog_position(std::string_view key);

/// Stores the normal (not minimised or maximised) rectangle of dialog under key, with its
/// visibility and state. @return whether every value was written.
bool write_dialog_position(std::string_view key, const QWidget& dialog);

/// Gives dialog the rectangle stored under key, moved as little as possible (and shrunk only
/// where larger) to stand whole on the screen it opens on. @return whether a place was stored.
bool restore_dialog_position(QWidget& dialog, std::string_view key);
