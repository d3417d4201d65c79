#pragma once
// The user-interaction port on Qt widgets: message boxes with the system's buttons, icons and
// default button (a box of several buttons and no Cancel is answered only by a pressed
// button: Escape and the window's close leave it open); file open and save choices with the system's filter form, where a typed name
// with a pattern ('*' or '?') filters the list and is never chosen; folder choice.
// Every box and choice is a modal run that tests can script (dialog_ids in modal_script.h).
// A box asked for on another thread shows on the user-interface thread; the asking thread gets
// the default button's result without waiting. File dialogs are Qt's own, in the language of
// Qt's texts (qt_language.h).

#include "platform/core/ui_port.h"

#include <QString>

#include <string_view>

class QMessageBox;
class QWidget;

namespace zov::gui {

class QtUiPort final : public UiPort {
public:
  int message_box(std::string_view text, std::string_view caption, unsigned flags) override;
  void post_message_box(std::string_view text, std::string_view caption, unsigned flags) override;
  void post_composed_box(const BoxComposer& compose, unsigned flags) override;
  std::optional<std::string> choose_open_file(const FileChoice& choice) override;
  std::optional<std::string> choose_save_file(const FileChoice& choice) override;
  std::optional<std::string> choose_folder(std::string_view title, std::string_view start) override;

  /// Fills box with the buttons, icon and default button of mb:: flags.
  static void configure_box(QMessageBox& box, unsigned flags);
  /// The DialogResult of the button that ended box (IdCancel when none did).
  static int box_result(const QMessageBox& box);
  /// Qt's filter list for the system's form "Desc (*.a)|*.a|All (*.*)|*.*||".
  static QString qt_filter(std::string_view filter);

private:
  std::optional<std::string> choose_file(const FileChoice& choice, bool save);
};

/// The window that boxes and choices are modal to: the modal dialog they come over, else the
/// active window (for a tool window, the window it belongs to), else the main window.
QWidget* dialog_parent();

} // namespace zov::gui
