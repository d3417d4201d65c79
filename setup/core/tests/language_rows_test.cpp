// The language row the set-up tool shows and the "Language" it stores, from the system
// language's identifier text read as a decimal number, and that text from the locale.

#include "platform/text/tests/test_support.h"
#include "setup/core/language_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using brenlow::language_row;
using zov::test::ScopedEnv;

struct IdCase {
  std::optional<std::string> id_text;
  language_row row;
  const char* stored;
};

TEST(LanguageRows, TheIdentifierTextReadAsADecimalNumberPicksTheRow) {
  const IdCase cases[] = {
      {"0407", language_row::german, "DEUTSCH"},
      {"040c", language_row::french, "ENG"},  // 40
      {"040C", language_row::french, "ENG"},
      {"0410", language_row::italian, "ENG"},
      {"0807", language_row::english, "ENG"}, // Swiss German: 807
      {"0409", language_row::english, "ENG"},
      {"0c07", language_row::english, "ENG"}, // 0
      {"407", language_row::german, "DEUTSCH"},
      {"04070", language_row::german, "DEUTSCH"}, // at most four digits are read
      {"c407", language_row::english, "ENG"},     // no digit at the start: 409
      {"", language_row::english, "ENG"},
      {std::nullopt, language_row::english, "ENG"}, // the locale could not be read
  };
  for (const IdCase& c : cases) {
    SCOPED_TRACE(c.id_text.value_or("<none>"));
    EXPECT_EQ(brenlow::row_of_language_id(c.id_text), c.row);
    EXPECT_STREQ(brenlow::stored_language(c.row), c.stored);
  }
  EXPECT_EQ(brenlow::language_number("040c"), 40);
  EXPECT_EQ(brenlow::language_number("xyz"), 409);
}

TEST(LanguageRows, TheLocalesLanguageGivesOneOfFourIdentifiers) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "0407"}, {"de_CH", "0407"},  {"de", "0407"},          {"fr_FR.UTF-8", "040c"},
      {"fr_CA", "040c"},       {"it_IT", "0410"},  {"it_CH.UTF-8", "0410"}, {"en_GB.UTF-8", "0409"},
      {"es_ES.UTF-8", "0409"}, {"fi_FI", "0409"},  {"C", "0409"},           {"POSIX", "0409"},
      {"C.UTF-8", "0409"},     {"xx_YY", "0409"},
  };
  for (const auto& [locale, id] : cases) {
    SCOPED_TRACE(locale);
    EXPECT_EQ(brenlow::language_id_of_locale(locale), id);
  }
  // Spanish as "040a" would read as 40 and show French: every other language is English.
  EXPECT_EQ(brenlow::row_of_language_id(brenlow::language_id_of_locale("es_ES")), language_row::english);
}

// Qt's own texts speak the row's language, never a fifth one beside the rows.
TEST(LanguageRows, QtSpeaksTheLanguageOfTheRowTheLocaleGives) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_CH.UTF-8", "de"}, {"fr_CA", "fr"}, {"it_IT", "it"}, {"en_GB", "en"},
      {"es_ES.UTF-8", "en"}, {"nb_NO", "en"}, {"C", "en"},
  };
  for (const auto& [locale, code] : cases)
    EXPECT_STREQ(brenlow::language_code(brenlow::row_of_language_id(brenlow::language_id_of_locale(locale))), code)
        << locale;
}

TEST(LanguageRows, TheSystemLanguageIsTheFirstLocaleVariableSet) {
  ScopedEnv all("LC_ALL", std::nullopt);
  ScopedEnv messages("LC_MESSAGES", std::nullopt);
  ScopedEnv lang("LANG", std::nullopt);
  EXPECT_EQ(brenlow::system_language_id(), std::nullopt);
  {
    ScopedEnv set("LANG", std::string("it_IT.UTF-8"));
    EXPECT_EQ(brenlow::system_language_id(), "0410");
    ScopedEnv set_messages("LC_MESSAGES", std::string("fr_FR"));
    EXPECT_EQ(brenlow::system_language_id(), "040c");
    ScopedEnv set_all("LC_ALL", std::string("de_AT"));
    EXPECT_EQ(brenlow::system_language_id(), "0407");
    ScopedEnv empty_all("LC_ALL", std::string(""));
    EXPECT_EQ(brenlow::system_language_id(), "040c") << "an empty variable counts as not set";
  }
}

} // namespace
