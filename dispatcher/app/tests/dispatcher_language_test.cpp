// The dispatcher's language by the user's locale: German for a German one, English for every
// other; Qt's own texts are given the same, never a third language beside the tables' two.

#include "dispatcher/bus/dispatcher_texts.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dispatcher {
namespace {

TEST(DispatcherLanguage, GermanForAGermanLocaleEnglishForEveryOther) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"de_AT", "de"}, {"fr_FR.UTF-8", "en"}, {"es_ES", "en"}, {"C", "en"}, {"", "en"},
  };
  zov::test::ScopedEnv all("LC_ALL", std::nullopt);
  zov::test::ScopedEnv messages("LC_MESSAGES", std::nullopt);
  for (const auto& [locale, language] : cases) {
    zov::test::ScopedEnv lang("LANG", std::string(locale));
    EXPECT_STREQ(texts::language(), language) << locale;
  }
}

} // namespace
} // namespace dispatcher
