#pragma once
// The dispatcher's texts (data/language/ZOV_Comm_Dispatcher.tsv), built in as a German and
// an English table; German where the user's locale speaks German (zov::user_locale_language_code),
// English otherwise, and Qt's own texts in the same language. install() puts the table into
// the resource chain, where zov::load_string and zov::gui::text find it.

#include <initializer_list>
#include <string>

namespace dispatcher::texts {

// The text of id with its placeholders filled in order by arguments (zov::fill_placeholders).
std::string format(unsigned id, std::initializer_list<std::string> arguments);
// Makes the table of the language the user's locale gives now the one the program's texts come
// from (the other table leaves the resource chain).
void install();
// The language of the texts by the user's locale now: "de" or "en".
const char* language();

} // namespace dispatcher::texts
