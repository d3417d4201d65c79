/*
 * Leads from the system locale to one of four dialog rows, and from a row to the language stored
 * or spoken. The locale becomes a four-digit hexadecimal text, language_number reads that text as
 * decimal, and row_of_number compares the result with constants of the same decimal reading.
 */
#include "setup/core/language_rows.h"

#include "common/prefs/prefs_names.h"
#include "common/version/language_table.h"
#include "platform/text/user_locale.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace brenlow {
namespace {

constexpr std::size_t IdTextDigits = 4;
constexpr int NoDigitNumber = 409;
// These are hexadecimal identifiers misread as decimal on purpose: "040c" stops at the 'c' and
// leaves 40, so they must change together with language_number.
constexpr int French = 40;
constexpr int German = 407;
constexpr int Italian = 410;

// Primary language identifiers, and the default sublanguage above them.
constexpr uint16_t PrimaryGerman = 0x07;
constexpr uint16_t PrimaryFrench = 0x0C;
constexpr uint16_t PrimaryItalian = 0x10;
constexpr uint16_t DefaultSublanguage = 0x0400;

} // namespace

int language_number(std::string_view id_text) {
  // The cut to four characters also bounds the number at 9999, so it cannot overflow; substr
  // accepts an empty text.
  id_text = id_text.substr(0, IdTextDigits);
  std::size_t digits = 0;
  int number = 0;
  for (; digits < id_text.size() && id_text[digits] >= '0' && id_text[digits] <= '9'; ++digits)
    number = number * 10 + (id_text[digits] - '0');
  // 409 matches no named row, so a text without leading digits ends at English.
  return digits == 0 ? NoDigitNumber : number;
}

language_row row_of_number(int number) {
  switch (number) {
  case French: return language_row::french;
  case German: return language_row::german;
  case Italian: return language_row::italian;
  default: return language_row::english;
  }
}

language_row row_of_language_id(const std::optional<std::string>& id_text) {
  return id_text ? row_of_number(language_number(*id_text)) : language_row::english;
}

const char* stored_language(language_row row) {
  return row == language_row::german ? prefs::language_german : prefs::language_english;
}

const char* language_code(language_row row) {
  switch (row) {
  case language_row::french: return "fr";
  case language_row::german: return "de";
  case language_row::italian: return "it";
  case language_row::english: break;
  }
  return "en";
}

std::string language_id_of_locale(std::string_view locale) {
  uint16_t primary = zov::primary_language_of_locale(locale);
  if (primary != PrimaryGerman && primary != PrimaryFrench && primary != PrimaryItalian)
    primary = zov::LanguageEnglish;
  // Four digits and the terminating zero fit; for German, 0x0400 | 0x07 prints as "0407".
  char text[8];
  std::snprintf(text, sizeof text, "%04x", unsigned(DefaultSublanguage | primary));
  return text;
}

std::optional<std::string> system_language_id() {
  if (const std::optional<std::string> locale = zov::user_locale())
    return language_id_of_locale(*locale);
  return std::nullopt;
}

} // namespace brenlow
