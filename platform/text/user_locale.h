#pragma once
// The user's locale for messages as the environment names it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty ("de_DE.UTF-8"); none when all are empty.
// The one reading of a locale's language that every program shares.

#include <optional>
#include <string>
#include <string_view>

namespace zov {

std::optional<std::string> user_locale();

// The ISO 639 code of a locale's language, in lower case: the two or three letters before
// "_", "." or "@" ("de" of "de_DE.UTF-8", "kok" of "kok_IN"); empty when the locale names
// no language ("C", "C.UTF-8", "POSIX", "").
std::string locale_language_code(std::string_view locale);

// locale_language_code of user_locale(); empty when no locale is set.
std::string user_locale_language_code();

} // namespace zov
