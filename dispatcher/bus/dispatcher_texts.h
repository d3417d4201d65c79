#pragma once
// The dispatcher's texts (data/language/ZOV_Comm_Dispatcher.tsv), built in as a German and
// an English table; German where the locale's language is German (LC_ALL, LC_MESSAGES or
// LANG, the first that is set), English otherwise.

#include <string>

namespace dispatcher::texts {

// The text of id, empty when the table has none.
std::string text(unsigned id);
// The text of id with each "%s" replaced by the next argument, in order.
std::string format(unsigned id, std::initializer_list<std::string> arguments);
// Makes the table the one zov::load_string reads, for the program's lifetime.
void install();

} // namespace dispatcher::texts
