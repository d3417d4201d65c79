#pragma once
// Fills a text of the language tables: each "%s" in turn takes the next value.

#include <initializer_list>
#include <string>
#include <string_view>

namespace pentrix {

inline std::string fill_in(std::string format, std::initializer_list<std::string_view> values) {
  std::size_t from = 0;
  for (std::string_view value : values) {
    const std::size_t at = format.find("%s", from);
    if (at == std::string::npos)
      break;
    format.replace(at, 2, value);
    from = at + value.size();
  }
  return format;
}

} // namespace pentrix
