#pragma once
// The OK and Cancel buttons of the main program's dialogs, with their control ids.

class QHBoxLayout;
class QPushButton;

namespace zov::gui {
class Dialog;
}

namespace dialog_buttons {

// A row with OK (zov::IdOk, the default button) and Cancel (zov::IdCancel) at the right,
// connected to the dialog's accept and reject.
QHBoxLayout* make(zov::gui::Dialog& dialog);
QPushButton* ok(const zov::gui::Dialog& dialog);

} // namespace dialog_buttons
