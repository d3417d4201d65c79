#pragma once
// The record viewer's texts (data/language/Kelvara.tsv), built in as a German and an English
// table; one of them joins the resource chain, so every zov::load_string of the viewer finds it.

#include <QString>

#include <string>

namespace viewer {

enum class text_language { german, english };

/// Makes language the one the viewer's texts come in (the other table leaves the chain).
void use_texts(text_language language);
/// The text of id in the language in use; empty when there is none.
std::string text(unsigned id);
/// The same as a QString, for widgets.
QString qt(unsigned id);
QString qt(const std::string& text);

} // namespace viewer
