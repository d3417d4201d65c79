#pragma once
// The languages the suite knows by the system's three-letter names ("DEU", "ENG"), with
// their primary language identifiers, their ISO 639 codes (how a locale names them) and
// their English names. Language identifiers are the system's 16-bit values: the primary
// language in the low 10 bits, the sublanguage in the bits above.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zov {

struct LanguageRow {
  const char* three_letter_name; // "DEU"
  std::uint16_t primary_id;      // 0x07
  const char* iso_code;          // "de"; several rows may share one language
  const char* english_name;      // "German"
};

// The 69 rows of the language-name table, in the order they are searched.
std::span<const LanguageRow> language_rows();

inline constexpr std::uint16_t PrimaryLanguageMask = 0x3FF;
inline constexpr std::uint16_t LanguageEnglish = 0x09;

inline std::uint16_t primary_language(std::uint32_t language_id) {
  return std::uint16_t(language_id & PrimaryLanguageMask);
}

// The name of a language identifier: "German (Germany)", "English" for one without a known
// sublanguage; empty for an identifier the table does not know.
std::string language_name(std::uint32_t language_id);

// The primary language of a three-letter name as the suite stores it ("DEU", in any case); 0
// for a name the table does not know.
std::uint16_t language_of_name(std::string_view three_letter_name);

// The primary language of the user's locale for messages (platform/text/user_locale.h);
// English when the locale names none the table knows.
std::uint16_t user_locale_language();

// The primary language of a locale name as the environment gives it ("de_DE.UTF-8",
// "en_GB", "pt_BR@euro"); 0 when its language is not in the table ("C", "POSIX", "").
std::uint16_t primary_language_of_locale(std::string_view locale);

} // namespace zov
