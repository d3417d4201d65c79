#include "platform/text/text_fill.h"

namespace zov {
namespace {

// The length of the placeholder at pos ("%d", "%ld", "%s"), or 0.
std::size_t placeholder_at(std::string_view format, std::size_t pos) {
  for (std::string_view placeholder : {"%d", "%ld", "%s"})
    if (format.substr(pos, placeholder.size()) == placeholder)
      return placeholder.size();
  return 0;
}

} // namespace

std::string fill_placeholders(std::string_view format, std::initializer_list<std::string_view> values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t pos = 0; pos < format.size(); ++pos) {
    if (format.substr(pos, 2) == "%%") {
      out += '%';
      ++pos;
    } else if (const std::size_t length = placeholder_at(format, pos)) {
      if (next != values.end())
        out += *next++;
      pos += length - 1;
    } else {
      out += format[pos];
    }
  }
  return out;
}

} // namespace zov
