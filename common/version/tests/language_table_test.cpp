// The table of languages: the system's three-letter names, identifiers and locale codes.

#include "common/version/language_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zov {
namespace {

// Searches the rows directly and with exact case, so the test below checks the table itself and
// not language_of_name. A missing name gives 0, which no expected value equals.
std::uint16_t id_of(std::string_view name) {
  for (const LanguageRow& row : language_rows())
    if (name == row.three_letter_name)
      return row.primary_id;
  return 0;
}

TEST(LanguageTable, HoldsTheSystemsRowsWithTheirPrimaryIdentifiers) {
  ASSERT_EQ(language_rows().size(), 69u);
  EXPECT_STREQ(language_rows().front().three_letter_name, "AFK");
  EXPECT_STREQ(language_rows().back().three_letter_name, "VIT");
  // HRV and SRB are both listed to pin down that two rows may share one identifier, 0x1A.
  const std::pair<const char*, std::uint16_t> known[] = {
      {"DEU", 0x07}, {"ENG", 0x09}, {"FRA", 0x0C}, {"ESP", 0x0A}, {"ITA", 0x10}, {"AFK", 0x36},
      {"KAI", 0x60}, {"NEI", 0x61}, {"HRV", 0x1A}, {"SRB", 0x1A}, {"CHS", 0x04}, {"NLD", 0x13},
  };
  for (const auto& [name, id] : known)
    EXPECT_EQ(id_of(name), id) << name;

  std::set<std::string> names;
  for (const LanguageRow& row : language_rows()) {
    // insert reports false in second when the name is already in the set, so a repeated
    // three-letter name fails here.
    EXPECT_TRUE(names.insert(row.three_letter_name).second) << row.three_letter_name;
    EXPECT_NE(row.primary_id, 0) << row.three_letter_name;
    // language_name compares rows with an identifier already cut to its low 10 bits, so a row with
    // a higher bit set could never be found by it.
    EXPECT_EQ(row.primary_id & ~PrimaryLanguageMask, 0) << row.three_letter_name;
  }
}

TEST(LanguageTable, NamesOfLanguageIdentifiers) {
  // 1031 is 0x0407 and hits a region. 0x7C09 has an unlisted sublanguage and falls back to its
  // primary language, while 0x10409 exceeds 16 bits and must stay unnamed although its low bits
  // say English.
  const std::pair<std::uint32_t, const char*> cases[] = {
      {1031, "German (Germany)"}, {2057, "English (United Kingdom)"}, {1033, "English (United States)"},
      {0x07, "German"},           {0x7C09, "English"},                {0x1A, "Croatian"},
      {0x0C1A, "Serbian (Cyrillic)"}, {0, ""},                        {0x3FF, ""},
      {0x10409, ""},
  };
  for (const auto& [id, name] : cases)
    EXPECT_EQ(language_name(id), name) << std::hex << id;
}

TEST(LanguageTable, PrimaryLanguageOfALocale) {
  // The encoding, the territory and the modifier must not affect the result, nor may the case of
  // the language code ("DE_de"). "nb_NO" reaches 0x14 only through the alias list.
  const std::pair<const char*, std::uint16_t> cases[] = {
      {"de_DE.UTF-8", 0x07}, {"de_AT", 0x07},  {"DE_de", 0x07},       {"en_GB.UTF-8", 0x09}, {"fr", 0x0C},
      {"pt_BR@euro", 0x16},  {"nb_NO", 0x14},  {"sr_RS@latin", 0x1A}, {"kok_IN", 0x57},      {"C", 0},
      {"POSIX", 0},          {"", 0},          {"C.UTF-8", 0},        {"xx_YY", 0},          {"d", 0},
  };
  for (const auto& [locale, id] : cases)
    EXPECT_EQ(primary_language_of_locale(locale), id) << locale;
}

} // namespace
} // namespace zov
