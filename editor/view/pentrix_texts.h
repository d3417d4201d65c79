#pragma once
// The editor's texts (data/language/Pentrix.tsv), built in as a German and an English table;
// one of them joins the resource chain, so zov::gui::text and zov::load_string of the editor
// find it.

#include "platform/gui/texts.h"

namespace pentrix {

using text_language = zov::gui::text_language;

/// Makes language the one the editor's texts come in.
void use_texts(text_language language);

} // namespace pentrix
