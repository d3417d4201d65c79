#pragma once
// How every dialog of every program stands under a window manager, in one place for all of
// them (installed by the application object, so it holds for the dialogs of the modules too,
// modal and modeless, the layer's own and Qt's):
//
// - A dialog keeps the size it shows with: its minimum and maximum size are that size, so a
//   window manager offers neither maximise nor a sizing border. It grows only where its own
//   content needs more room (a longer status text). Resizable are only the dialogs made so: one
//   with a size grip (a dialog with a sizing border, the file choice) and the print preview.
// - A parentless modal dialog or box is owned by the window it blocks (the dialog below it, else
//   the active window, else the main window), so a window manager minimises and restores the
//   owner with it: a modal box is never minimised alone over a window that waits for it.
// - The window manager's close box does what the dialog's Cancel does (Qt's own way). Where the
//   dialog has greyed its Cancel and offers OK alone (a step that cannot be undone is done), the
//   close box presses OK, as the close box of a box of one button presses that button. A window
//   manager may show a close box that the window asked to go without; it is never dead.

class QDialog;
class QObject;
class QSize;

namespace zov::gui {

/// Installs the rules above on the application object; once per process.
void install_dialog_frames(QObject& application);

/// Whether dialog is resizable by its own making (a size grip, or the print preview).
bool resizable_by_design(const QDialog& dialog);

/// The dialog's own change of its size (a list it shows grows it): a dialog kept at a fixed
/// size is kept at the new one.
void resize_dialog(QDialog& dialog, QSize size);

} // namespace zov::gui
