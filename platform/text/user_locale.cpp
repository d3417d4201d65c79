/*
 * Reads the locale from the environment anew on each call and cuts its language code out by form
 * alone, without asking the C library's current locale.
 */
#include "platform/text/user_locale.h"

#include <cstdlib>

namespace zov {

std::optional<std::string> user_locale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value)
      return std::string(value);
  return std::nullopt;
}

std::string locale_language_code(std::string_view locale) {
  // Without a separator find_first_of gives npos and substr keeps the whole text, so "fr" passes
  // as it is.
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  if (language.size() < 2 || language.size() > 3)
    return {};
  std::string code;
  for (const char c : language) {
    if (c >= 'A' && c <= 'Z')
      code.push_back(char(c - 'A' + 'a'));
    else if (c >= 'a' && c <= 'z')
      code.push_back(c);
    else
      return {};
  }
  return code;
}

std::string user_locale_language_code() {
  const std::optional<std::string> locale = user_locale();
  return locale ? locale_language_code(*locale) : std::string();
}

} // namespace zov
