/*
 * Translates between language identifiers, three-letter names, locale names and English names by
 * searching one constant table from front to back. The table holds primary identifiers only, so a
 * full identifier is first looked up among the region names and then cut down to its low 10 bits
 * for the table. A locale name is reduced to its language code, passed through the alias list and
 * compared with the ISO codes. A miss gives 0 or an empty string, and only the lookup of the
 * user's own locale turns that into English. All data is constant, so the functions share no
 * changing state and can be called in any order.
 */
#include "common/version/language_table.h"

#include "platform/text/folder_search.h"
#include "platform/text/user_locale.h"

#include <array>
#include <optional>

namespace zov {
namespace {

// Order and names as the system's language-name table has them; a search by identifier
// therefore finds "HRV" before "SRB", which share 0x1A.
constexpr std::array<LanguageRow, 69> Rows{{
    {"AFK", 0x36, "af", "Afrikaans"},   {"SQI", 0x1C, "sq", "Albanian"},    {"ARA", 0x01, "ar", "Arabic"},
    {"HYE", 0x2B, "hy", "Armenian"},    {"ASM", 0x4D, "as", "Assamese"},    {"AZE", 0x2C, "az", "Azeri"},
    {"EUQ", 0x2D, "eu", "Basque"},      {"BEL", 0x23, "be", "Belarusian"},  {"BEN", 0x45, "bn", "Bengali"},
    {"BGR", 0x02, "bg", "Bulgarian"},   {"CAT", 0x03, "ca", "Catalan"},     {"CHS", 0x04, "zh", "Chinese"},
    {"HRV", 0x1A, "hr", "Croatian"},    {"CSY", 0x05, "cs", "Czech"},       {"DAN", 0x06, "da", "Danish"},
    {"NLD", 0x13, "nl", "Dutch"},       {"ENG", 0x09, "en", "English"},     {"ETI", 0x25, "et", "Estonian"},
    {"FOS", 0x38, "fo", "Faeroese"},    {"FAR", 0x29, "fa", "Farsi"},       {"FIN", 0x0B, "fi", "Finnish"},
    {"FRA", 0x0C, "fr", "French"},      {"KAT", 0x37, "ka", "Georgian"},    {"DEU", 0x07, "de", "German"},
    {"ELL", 0x08, "el", "Greek"},       {"GUJ", 0x47, "gu", "Gujarati"},    {"HEB", 0x0D, "he", "Hebrew"},
    {"HIN", 0x39, "hi", "Hindi"},       {"HUN", 0x0E, "hu", "Hungarian"},   {"ISL", 0x0F, "is", "Icelandic"},
    {"IND", 0x21, "id", "Indonesian"},  {"ITA", 0x10, "it", "Italian"},     {"JPN", 0x11, "ja", "Japanese"},
    {"KAN", 0x4B, "kn", "Kannada"},     {"KAI", 0x60, "ks", "Kashmiri"},    {"KAZ", 0x3F, "kk", "Kazakh"},
    {"KOK", 0x57, "kok", "Konkani"},    {"KOR", 0x12, "ko", "Korean"},      {"LVI", 0x26, "lv", "Latvian"},
    {"LTH", 0x27, "lt", "Lithuanian"},  {"MKD", 0x2F, "mk", "Macedonian"},  {"MSB", 0x3E, "ms", "Malay"},
    {"MAL", 0x4C, "ml", "Malayalam"},   {"MAN", 0x58, "mni", "Manipuri"},   {"MAR", 0x4E, "mr", "Marathi"},
    {"NEI", 0x61, "ne", "Nepali"},      {"NOR", 0x14, "no", "Norwegian"},   {"ORI", 0x48, "or", "Oriya"},
    {"PLK", 0x15, "pl", "Polish"},      {"PTG", 0x16, "pt", "Portuguese"},  {"PAN", 0x46, "pa", "Punjabi"},
    {"ROM", 0x18, "ro", "Romanian"},    {"RUS", 0x19, "ru", "Russian"},     {"SAN", 0x4F, "sa", "Sanskrit"},
    {"SRB", 0x1A, "sr", "Serbian"},     {"SND", 0x59, "sd", "Sindhi"},      {"SKY", 0x1B, "sk", "Slovak"},
    {"SLV", 0x24, "sl", "Slovenian"},   {"ESP", 0x0A, "es", "Spanish"},     {"SVE", 0x1D, "sv", "Swedish"},
    {"TAM", 0x49, "ta", "Tamil"},       {"TAT", 0x44, "tt", "Tatar"},       {"TEL", 0x4A, "te", "Telugu"},
    {"THA", 0x1E, "th", "Thai"},        {"TRK", 0x1F, "tr", "Turkish"},     {"UKR", 0x22, "uk", "Ukrainian"},
    {"URD", 0x20, "ur", "Urdu"},        {"UZB", 0x43, "uz", "Uzbek"},       {"VIT", 0x2A, "vi", "Vietnamese"},
}};

// Keyed by the whole identifier, sublanguage included: 0x0407 is the primary language 0x07 plus
// sublanguage 1, since 1 << 10 is 0x400.
struct Region {
  std::uint16_t language_id;
  const char* name; // the full name, as the system gives it
};

// Full names of the sublanguages of the suite's markets; other identifiers are named by
// their primary language.
constexpr Region Regions[] = {
    {0x0407, "German (Germany)"},         {0x0807, "German (Switzerland)"},     {0x0C07, "German (Austria)"},
    {0x1007, "German (Luxembourg)"},      {0x1407, "German (Liechtenstein)"},   {0x0409, "English (United States)"},
    {0x0809, "English (United Kingdom)"}, {0x0C09, "English (Australia)"},      {0x1009, "English (Canada)"},
    {0x1409, "English (New Zealand)"},    {0x1809, "English (Ireland)"},        {0x040C, "French (France)"},
    {0x080C, "French (Belgium)"},         {0x0C0C, "French (Canada)"},          {0x100C, "French (Switzerland)"},
    {0x0410, "Italian (Italy)"},          {0x0810, "Italian (Switzerland)"},    {0x0C0A, "Spanish (Spain)"},
    {0x080A, "Spanish (Mexico)"},         {0x0416, "Portuguese (Brazil)"},      {0x0816, "Portuguese (Portugal)"},
    {0x0413, "Dutch (Netherlands)"},      {0x0813, "Dutch (Belgium)"},          {0x0404, "Chinese (Taiwan)"},
    {0x0804, "Chinese (PRC)"},            {0x0414, "Norwegian (Bokmal)"},       {0x0814, "Norwegian (Nynorsk)"},
    {0x041A, "Croatian"},                 {0x081A, "Serbian (Latin)"},          {0x0C1A, "Serbian (Cyrillic)"},
};

// Locale codes that name a language of the table by another code.
struct Alias {
  const char* code;
  // Must equal the iso_code of some row, or the alias leads to 0.
  const char* table_code;
};
// Both codes end at the NOR row, whose own code is "no". Without them "nb_NO" would match no row
// and give 0 instead of 0x14.
constexpr Alias Aliases[] = {{"nb", "no"}, {"nn", "no"}};

} // namespace

// The span points into the constant array, so it stays valid for the whole run of the program.
std::span<const LanguageRow> language_rows() { return Rows; }

std::string language_name(std::uint32_t language_id) {
  // The exact identifiers go first, because the table below knows only "German" for 0x0407 and
  // could never give "German (Germany)".
  for (const Region& region : Regions)
    if (region.language_id == language_id)
      return region.name;
  // Drops the sublanguage: 0x7C09 & 0x3FF is 0x09, so an English identifier with an unlisted
  // sublanguage is still named "English".
  const std::uint16_t primary = primary_language(language_id);
  // The mask also hides bits above the 16 of an identifier: 0x10409 would come out as 0x09 and be
  // named "English". A primary part of 0, as in 0 or 0x0400, names no language.
  if (primary == 0 || language_id > 0xFFFF)
    return {};
  // For 0x1A this stops at the Croatian row, so a Serbian name is given only for the sublanguages
  // listed in Regions, 0x081A and 0x0C1A.
  for (const LanguageRow& row : Rows)
    if (row.primary_id == primary)
      return row.english_name;
  return {};
}

std::uint16_t primary_language_of_locale(std::string_view locale) {
  std::string code = locale_language_code(locale);
  // The loop goes on after a replacement, so an alias whose code equals an earlier entry's
  // table_code would be applied on top of it. With the present two entries "no" is not replaced
  // again.
  for (const Alias& alias : Aliases)
    if (code == alias.code)
      code = alias.table_code;
  // An empty code matches no row and falls through to 0.
  for (const LanguageRow& row : Rows)
    if (!code.empty() && code == row.iso_code)
      return row.primary_id;
  return 0;
}

// Compares the whole name, so "deu" gives 0x07 but "DE" gives 0. The result does not lead back to
// one name: "HRV" and "SRB" both give 0x1A.
std::uint16_t language_of_name(std::string_view three_letter_name) {
  for (const LanguageRow& row : Rows)
    if (equal_ignoring_case(three_letter_name, row.three_letter_name))
      return row.primary_id;
  return 0;
}

std::uint16_t user_locale_language() {
  const std::optional<std::string> locale = user_locale();
  // A missing locale and a locale whose language is not in the table both become 0 here, so the
  // one fallback below covers both. No row has the identifier 0, which keeps it free to mean
  // "none".
  const std::uint16_t id = locale ? primary_language_of_locale(*locale) : 0;
  return id ? id : LanguageEnglish;
}

} // namespace zov
