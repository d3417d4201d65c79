#pragma once
// Edit fields for passwords: characters shown as dots, at most 255 characters, no undo or
// copy; their text is taken into a c_secret_text and the field emptied after each use.

class QLineEdit;
class c_secret_text;

namespace secret_input {

QLineEdit* make_edit();
// secret receives the field's text as Windows-1252 bytes; the intermediate UTF-8 copy is wiped.
void take(const QLineEdit& edit, c_secret_text& secret);
void clear(QLineEdit& edit);

} // namespace secret_input
