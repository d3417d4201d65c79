#pragma once
// Texts from the string table with their numbers or names filled in: the one filler of the
// suite. A table text is never used as a printf format, so a text with more or fewer
// placeholders than values reads nothing that is not there.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace zov {

/// format with each conversion ("%s", "%d", "%ld", "%02d", "%5.2lf": a '-' or '0' flag, a
/// width of up to two digits, a precision, an 'l', then 'd', 's' or 'f') replaced by the next of
/// values, in the order the text names them, and "%%" by "%". A value comes formatted by the
/// caller (a number's precision is the caller's to apply; a text's keeps at most that many
/// characters of it, "%.2s"); the width pads it, with zeros after a '0' flag, on the right
/// after a '-'. A text from a language file may hold any '%': every other
/// one stands for itself, a conversion without a value is left out, surplus values are
/// dropped, and a value is put in as it is, never filled in turn.
std::string fill_placeholders(std::string_view format, std::span<const std::string_view> values);
std::string fill_placeholders(std::string_view format, std::initializer_list<std::string_view> values);

/// A refusal's text with the system's reason for error (an errno value) on a second line,
/// as in "Error!\nUnable to open output file!\nPermission denied"; text alone for 0.
std::string with_reason(std::string_view text, int error);

} // namespace zov
