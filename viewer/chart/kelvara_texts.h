#pragma once
// The record viewer's texts (data/language/Kelvara.tsv), built in as a German and an English
// table; one of them joins the resource chain, so zov::gui::text and zov::load_string of the
// viewer find it.

#include "platform/gui/texts.h"

namespace viewer {

using text_language = zov::gui::text_language;

/// Makes language the one the viewer's texts come in (the other table leaves the chain).
void use_texts(text_language language);
/// The language use_texts chose last (English before any choice).
text_language texts_language();

} // namespace viewer
