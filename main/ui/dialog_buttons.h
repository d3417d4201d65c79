#pragma once
// The OK and Cancel buttons of the main program's dialogs, with their control ids.

#include "language/language_ids.h"

class QHBoxLayout;
class QPushButton;

namespace zov::gui {
class Dialog;
}

namespace dialog_buttons {

// The button texts of the dialog templates, from the language tables.
using language_ids::CancelText;
using language_ids::OkText;

// A row with OK (zov::IdOk, the default button) and Cancel (zov::IdCancel) at the right,
// connected to the dialog's accept and reject, with the texts of the current language.
QHBoxLayout* make(zov::gui::Dialog& dialog);
QPushButton* ok(const zov::gui::Dialog& dialog);
// A button with the text of string id.
QPushButton* button(unsigned text_id);

} // namespace dialog_buttons
