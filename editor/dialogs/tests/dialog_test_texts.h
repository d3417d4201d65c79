#pragma once
// The editor's texts for the dialogs' tests and the viewing harness: the built-in table of
// the language asked for joins the resource chain.

namespace pentrix::testing {

enum class Language { german, english };

void use_texts(Language language);

} // namespace pentrix::testing
