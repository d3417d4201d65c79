#pragma once
// The texts a person sees, by their id in the program's language table. A program puts its
// table into the resource chain at start (use_texts, where German and English are built in);
// a module with a table of its own makes it current for the length of its calls
// (ResourceScope), so its texts are found before the program's texts of the same id. Code
// without Qt asks zov::load_string, which reads the same chain.

#include <QString>

namespace zov::gui {

class StringTable;

/// The text with id: the current provider's, else the first of the chain's; empty when none
/// has it. The same text as zov::load_string, for the screen.
QString text(unsigned id);

enum class text_language { german, english };

/// Puts the table of language into the resource chain and takes the other one out.
void use_texts(text_language language, StringTable& german, StringTable& english);

} // namespace zov::gui
