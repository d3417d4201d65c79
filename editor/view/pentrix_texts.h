#pragma once
// The editor's texts (data/language/Pentrix.tsv), built in as a German and an English table;
// one of them joins the resource chain, so every zov::load_string of the editor finds it.

#include <QString>

namespace pentrix {

enum class text_language { german, english };

/// Makes language the one the editor's texts come in.
void use_texts(text_language language);
/// The text of id in the language in use, for the screen.
QString qtext(unsigned id);

} // namespace pentrix
