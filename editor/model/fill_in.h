#pragma once
// Fills a text of the language tables: each "%s" in turn takes the next value.

#include <initializer_list>
#include <string>
#include <string_view>

namespace pentrix {

std::string fill_in(std::string format, std::initializer_list<std::string_view> values);

} // namespace pentrix
