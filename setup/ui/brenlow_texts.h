#pragma once
// The set-up tool's texts (data/language/Brenlow.tsv), built in as a German and an English
// table. The dialog's row decides the column: German for the German row, English for every
// other (the French and Italian rows read the same in both). The column in use is the table
// in the resource chain, where zov::gui::text and zov::load_string find it.

#include "platform/gui/texts.h"
#include "setup/core/language_rows.h"

#include <string>

namespace brenlow_texts {

using column = zov::gui::text_language;
column column_of(brenlow::language_row row);

// Makes col the column the program's texts come from.
void use_column(column col);
// The row's text of one of the dialog's controls (its group box, the two labels, the
// explanation), by the control's id, from the column in use.
std::string row_text(brenlow::language_row row, int control_id);
// Shows text id of column col in a message box with the program's caption and an OK button.
void message(column col, unsigned id);

namespace id {
inline constexpr unsigned Caption = 1;          // the dialog's caption
inline constexpr unsigned BoxCaption = 2;       // the caption of the program's message boxes
inline constexpr unsigned Ok = 3;
inline constexpr unsigned OnlyAtSetupTime = 10; // a password is set already
inline constexpr unsigned PasswordFailed = 11;
inline constexpr unsigned LanguageFailed = 12;
inline constexpr unsigned CurrentPathFailed = 13;
inline constexpr unsigned PasswordOutside1252 = 14; // a typed character cannot be stored
} // namespace id

} // namespace brenlow_texts
