#pragma once
// Fills the placeholders of a text from the string table ("%s", "%d", "%ld") with values, in
// order. A table text is never used as a printf format, so a text with more or fewer
// placeholders than values can read nothing that is not there: surplus placeholders stay as
// they are, surplus values are dropped.

#include <initializer_list>
#include <string>
#include <string_view>

std::string fill_placeholders(std::string text, std::string_view placeholder, std::initializer_list<std::string> values);
