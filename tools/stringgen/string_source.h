#pragma once
// The readable source of a string table (data/language/*.tsv): one string a line, its id,
// its German and its English text separated by tabs, with the escapes \n, \t and \\.
// Reading checks what every language library relies on: ids in range and unique, both
// texts present, valid UTF-8, and the same printf placeholders in the same order in both.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov::stringgen {

inline constexpr unsigned MaxStringId = 65535;
inline constexpr std::size_t MaxTextBytes = 4096;

struct StringRow {
  unsigned id = 0;
  std::string german;  // unescaped UTF-8
  std::string english; // unescaped UTF-8
  int line = 0;
};

struct StringSource {
  std::vector<StringRow> rows;     // sorted by id
  std::vector<std::string> errors; // "line 12: ..." for each fault found
  bool ok() const { return errors.empty(); }
};

StringSource parse_string_source(std::string_view text);
// The same for a file; an unreadable file is one error.
StringSource read_string_source(const std::string& path);

// The printf conversions of a text in order ("%s", "%02d", "%ld"); "%%" is none. A '%'
// that begins no valid conversion is kept as it stands, so that it shows in a comparison.
std::vector<std::string> format_placeholders(std::string_view text);

// The text with \n, \t and \\ replaced; nothing for any other backslash sequence.
std::optional<std::string> unescape(std::string_view text);

bool is_valid_utf8(std::string_view text);

} // namespace zov::stringgen
