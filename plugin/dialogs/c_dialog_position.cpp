/*
 * Keeps a dialog's rectangle as separate integers in the profile and gives it back when the dialog
 * opens again. Writing ends with a marker, and reading asks for that marker before it looks at the
 * edges. A rectangle read back must also pass checked_place, and restoring then fits it to the
 * screen.
 */
#include "plugin/dialogs/c_dialog_position.h"

#include "common/prefs/app_profile.h"
#include "platform/gui/window_on_screen.h"
#include "platform/registry/stored_geometry.h"

#include <QWidget>

#include <cstdint>
#include <cstdlib>

namespace {

// These names and the state numbers below are the stored format: changing one makes places already
// stored unreadable or misread.
constexpr char Valid[] = "(valid)";
constexpr char Left[] = "Left";
constexpr char Top[] = "Top";
constexpr char Right[] = "Right";
constexpr char Bottom[] = "Bottom";
constexpr char Visibility[] = "Visibility";
constexpr char State[] = "State";

constexpr int32_t ShowNormal = 1;
constexpr int32_t ShowMinimized = 2;
constexpr int32_t ShowMaximized = 3;

int32_t show_state(const QWidget& dialog) {
  // Minimised is tested first because Qt can report a window as minimised and maximised at once.
  if (dialog.isMinimized())
    return ShowMinimized;
  return dialog.isMaximized() ? ShowMaximized : ShowNormal;
}

} // namespace

std::optional<QRect> read_dialog_position(std::string_view key) {
  // A missing marker is an empty optional, which also compares unequal to 1.
  if (app_profile::get_int(key, Valid) != 1)
    return std::nullopt;
  const std::optional<int32_t> left = app_profile::get_int(key, Left);
  const std::optional<int32_t> top = app_profile::get_int(key, Top);
  const std::optional<int32_t> right = app_profile::get_int(key, Right);
  const std::optional<int32_t> bottom = app_profile::get_int(key, Bottom);
  if (!left || !top || !right || !bottom)
    return std::nullopt;
  const std::optional<zov::StoredPlace> place = zov::checked_place(*left, *top, *right, *bottom);
  if (!place)
    return std::nullopt;
  return QRect(place->left, place->top, place->width(), place->height());
}

bool write_dialog_position(std::string_view key, const QWidget& dialog) {
  // Qt may have no valid normal geometry for a widget, and the current geometry is then used.
  const QRect normal = dialog.normalGeometry().isValid() ? dialog.normalGeometry() : dialog.geometry();
  bool written = app_profile::write_int(key, Left, normal.left());
  // The write stands before "&& written", so the remaining values are still written after one has
  // failed, while the failure is remembered.
  written = app_profile::write_int(key, Top, normal.top()) && written;
  // Right is stored as left plus width because QRect::right() is one less: left 100 and width 300
  // give 400, not 399.
  written = app_profile::write_int(key, Right, normal.left() + normal.width()) && written;
  written = app_profile::write_int(key, Bottom, normal.top() + normal.height()) && written;
  written = app_profile::write_int(key, Visibility, dialog.isVisible() ? 1 : 0) && written;
  written = app_profile::write_int(key, State, show_state(dialog)) && written;
  // Valid last, and only when the rest is there: a half-written placement is never taken.
  return written && app_profile::write_int(key, Valid, 1);
}

bool restore_dialog_position(QWidget& dialog, std::string_view key) {
  const std::optional<QRect> stored = read_dialog_position(key);
  if (!stored)
    return false;
  dialog.setGeometry(*stored);
  // Comes after setGeometry because it is handed only the dialog and has to correct the place just
  // set, for instance when a screen has gone since.
  zov::gui::keep_on_screen(dialog);
  return true;
}
