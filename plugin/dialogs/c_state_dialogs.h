#pragma once
// The runs of the device state dialogs that the plug-in's interface reaches, each inside the
// plug-in's language resources, modal and without a parent window; and the small parts the
// state and winding dialogs share.

#include "plugin/dialogs/dialog_texts.h"

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

namespace zov::gui {
class Dialog;
}

/// The switchable parameter sets (program-tree item 16); its result is not used.
void run_switchable_sets_dialog();

/// Waits for the relay's restart. @return true when the restart was seen, or when there is
/// none to wait for (working offline); false when the user ended the wait or it timed out.
bool run_restart_dialog();

namespace state_dialogs {


/// A button with control id IdOk or IdCancel and text id that runs the dialog's OK or Cancel
/// handling; OK is the default button, which Return presses while it is enabled.
QPushButton* add_button(zov::gui::Dialog& dialog, int id, unsigned text);

/// The dialog's button row: its buttons right-aligned.
QHBoxLayout* button_row(std::initializer_list<QPushButton*> buttons);

} // namespace state_dialogs
