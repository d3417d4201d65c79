#pragma once
// Where a resizable dialog stood when it last closed. The host program's framework profile
// keeps it per user (HKEY_CURRENT_USER), in a section named by the dialog's key: "(valid)" 1 once
// stored; "Left", "Top", "Right", "Bottom", the dialog's rectangle on the desktop without its
// window frame (right and bottom just outside it); "Visibility" 1 when it was shown; "State"
// 1 normal, 2 minimised, 3 maximised. Only the rectangle is ever given back.

#include <QList>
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

/// Whether a dialog at rect could be reached on one of the screens' areas: its top band (where
/// it is grabbed to move it) lies wholly inside one of them vertically and over a good part of
/// its width horizontally.
bool lies_on_a_screen(const QRect& rect, const QList<QRect>& screen_areas);

/// Gives dialog the rectangle stored under key when it lies on a screen (of those the
/// application has now); otherwise nothing changes. @return whether it was given back.
bool restore_dialog_position(QWidget& dialog, std::string_view key);
