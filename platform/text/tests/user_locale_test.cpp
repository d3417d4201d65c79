// The user's locale: LC_ALL before LC_MESSAGES before LANG, empty ones passed over; its
// language as every program reads it.

#include "platform/text/user_locale.h"

#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

// In the second row LC_ALL is set but empty and must not hide LC_MESSAGES. Where nothing usable is
// left the result is nullopt, not an empty string.
TEST(UserLocale, FirstSetVariableWinsAndEmptyOnesArePassedOver) {
  struct Case {
    std::optional<std::string> all, messages, lang, expected;
  } const cases[] = {
      {"de_DE.UTF-8", "en_GB", "fr_FR", "de_DE.UTF-8"},
      {"", "en_GB", "fr_FR", "en_GB"},
      {std::nullopt, "", "fr_FR", "fr_FR"},
      {"", "", "", std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  // All three variables are set or removed for each row, so the locale of the account running the
  // test cannot show through.
  for (const Case& c : cases) {
    test::ScopedEnv all("LC_ALL", c.all);
    test::ScopedEnv messages("LC_MESSAGES", c.messages);
    test::ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(user_locale(), c.expected) << c.all.value_or("-") << " " << c.messages.value_or("-");
  }
}

// Length and letters decide, not a list of languages: "C", "d", "POSIX" and "deut" fail by their
// length, "d1" by its digit. "DE_de" shows that the result is put in lower case.
TEST(UserLocale, LanguageCodeIsTheTwoOrThreeLettersBeforeTheTerritory) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"de_AT", "de"},  {"DE_de", "de"},     {"fr", "fr"},   {"pt_BR@euro", "pt"},
      {"sr_RS@latin", "sr"}, {"kok_IN", "kok"}, {"de.UTF-8", "de"}, {"C", ""},      {"C.UTF-8", ""},
      {"POSIX", ""},         {"", ""},          {"d", ""},          {"deut_DE", ""}, {"d1_DE", ""},
  };
  for (const auto& [locale, code] : cases)
    EXPECT_EQ(locale_language_code(locale), code) << locale;
}

// The row with LC_ALL "C" and LANG "de_DE" expects no language: "C" is a set locale and wins, and
// having no language code does not send the search on to LANG. An empty LC_ALL does.
TEST(UserLocale, LanguageOfTheFirstSetVariable) {
  struct Case {
    std::optional<std::string> all, messages, lang;
    std::string language;
  } const cases[] = {
      {std::nullopt, std::nullopt, "de_DE.UTF-8", "de"}, {std::nullopt, "fr_FR", "de_DE.UTF-8", "fr"},
      {"C", std::nullopt, "de_DE", ""},                  {"", "", "de", "de"},
      {std::nullopt, std::nullopt, std::nullopt, ""},    {std::nullopt, std::nullopt, "POSIX", ""},
  };
  for (const Case& c : cases) {
    test::ScopedEnv all("LC_ALL", c.all);
    test::ScopedEnv messages("LC_MESSAGES", c.messages);
    test::ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(user_locale_language_code(), c.language) << c.lang.value_or("-");
  }
}

} // namespace
} // namespace zov
