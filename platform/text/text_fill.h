#pragma once
// Texts from the string table with their numbers or names filled in. A table text is never
// used as a printf format, so a text with more or fewer placeholders than values reads
// nothing that is not there.

#include <initializer_list>
#include <string>
#include <string_view>

namespace zov {

/// format with each "%d", "%ld" or "%s" replaced by the next of values, in order, and "%%" by
/// "%". A text from a language file may hold any '%': every other one stands for itself, and
/// a placeholder without a value is left out; surplus values are dropped.
std::string fill_placeholders(std::string_view format, std::initializer_list<std::string_view> values);

} // namespace zov
