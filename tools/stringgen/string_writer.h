#pragma once
// The C++ sources the build makes of a string table: the data of a language library
// module, and the built-in German table of a program or plug-in.

#include "tools/stringgen/string_source.h"

#include <string>
#include <string_view>
#include <vector>

namespace zov::stringgen {

enum class Column { German, English };

// A language library: the strings of one column and the export that hands them out
// (language/language_resources.h).
std::string module_source(const std::vector<StringRow>& rows, Column column, std::string_view source_name);

// The German strings as a function `zov::gui::StringTable& zov::language::<function>()`
// (language/builtin_strings.h).
std::string builtin_source(const std::vector<StringRow>& rows, std::string_view function, std::string_view source_name);

// The German strings as a function `const char* zov::language::<function>(unsigned id)` that
// answers null for an id it has not, for code without the user interface's string tables.
std::string plain_source(const std::vector<StringRow>& rows, std::string_view function, std::string_view source_name);

// text as a C string literal: quotes, backslashes and control characters escaped, other
// bytes (UTF-8 included) as they are.
std::string c_string_literal(std::string_view text);

} // namespace zov::stringgen
