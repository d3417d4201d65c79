// The user's locale: LC_ALL before LC_MESSAGES before LANG, empty ones passed over.

#include "platform/text/user_locale.h"

#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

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
  for (const Case& c : cases) {
    test::ScopedEnv all("LC_ALL", c.all);
    test::ScopedEnv messages("LC_MESSAGES", c.messages);
    test::ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(user_locale(), c.expected) << c.all.value_or("-") << " " << c.messages.value_or("-");
  }
}

} // namespace
} // namespace zov
