/*
 * Replaces the markers from left to right, searching on behind each inserted value, so a "%s"
 * inside a value stays text.
 */
#include "editor/model/fill_in.h"

namespace pentrix {

std::string fill_in(std::string format, std::initializer_list<std::string_view> values) {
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
