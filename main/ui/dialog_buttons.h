#pragma once
// The OK and Cancel buttons of the main program's dialogs, with their control ids.

class QHBoxLayout;
class QPushButton;

namespace zov::gui {
class Dialog;
}

namespace dialog_buttons {

// The button texts of the dialog templates, from the language tables.
inline constexpr unsigned OkText = 64100;     // "OK"
inline constexpr unsigned CancelText = 64101; // "Abbrechen"

// A row with OK (zov::IdOk, the default button) and Cancel (zov::IdCancel) at the right,
// connected to the dialog's accept and reject, with the texts of the current language.
QHBoxLayout* make(zov::gui::Dialog& dialog);
QPushButton* ok(const zov::gui::Dialog& dialog);
// A button with the text of string id.
QPushButton* button(unsigned text_id);

} // namespace dialog_buttons
