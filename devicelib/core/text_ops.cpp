/*
 * Cuts a text at a delimiter, reads a one-digit status and strips blanks; a missing delimiter or
 * digit is an ordinary answer, not an error.
 */
#include "devicelib/core/text_ops.h"

namespace devicelib {

std::optional<std::string> split_at(std::string_view text, char delimiter, std::string* prefix) {
  // Cutting before the search shortens the tail too: 250 characters, #tail and 20 more give just
  // tail.
  text = text.substr(0, split_limit);
  const std::size_t at = text.find(delimiter);
  if (at == std::string_view::npos)
    return std::nullopt;
  if (prefix)
    *prefix = std::string(text.substr(0, at));
  return std::string(text.substr(at + 1));
}

int config_status(std::string_view text) {
  if (text.find('#') == std::string_view::npos)
    return -1;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos)
    return 0;
  if (equals + 1 >= text.size())
    return 0;
  const char digit = text[equals + 1];
  return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

// For a text of blanks only the search answers npos, and erase then clears everything.
void trim_left(std::string& text) { text.erase(0, text.find_first_not_of(' ')); }

void trim_right(std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
}

} // namespace devicelib
