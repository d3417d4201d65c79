/*
 * Puts the values into the text one after another, searching on from behind the text just
 * inserted, so a value that itself contains "%s" is not filled again.
 */
#include "plugin/core/text_fill.h"

std::string fill_placeholders(std::string text, std::string_view placeholder, std::initializer_list<std::string> values) {
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = text.find(placeholder, from);
    if (at == std::string::npos)
      break;
    text.replace(at, placeholder.size(), value);
    from = at + value.size();
  }
  return text;
}
