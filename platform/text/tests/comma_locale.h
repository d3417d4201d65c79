#pragma once
// The C library's locale of a German environment, whose decimal sign is a comma, as every Qt
// program of the suite has it under LANG=de_DE.UTF-8 once its application object has taken
// the environment's locale. For the tests that show a number is written and read the same
// under it: tools/deps.sh generates de_DE.UTF-8, and a test without it fails.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace zov::test {

// de_DE.UTF-8 for the length of its life; the locale before it comes back at its end.
class CommaLocale {
public:
  CommaLocale() {
    if (const char* current = std::setlocale(LC_ALL, nullptr))
      m_kept = current;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
      if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
        m_installed = true;
        return;
      }
    std::setlocale(LC_ALL, m_kept.c_str());
  }
  ~CommaLocale() { std::setlocale(LC_ALL, m_kept.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool installed() const { return m_installed; }

private:
  std::string m_kept = "C";
  bool m_installed = false;
};

} // namespace zov::test

// Fails the test at once when the locale could not be taken.
#define ASSERT_COMMA_LOCALE(locale)                                                                            \
  ASSERT_TRUE((locale).installed()) << "the locale de_DE.UTF-8 is not installed (tools/deps.sh generates it)"

namespace zov::test {

// What take() gives (a text, a file's bytes, numbers read) under "C" and again under
// de_DE.UTF-8: both the same.
template <class Take>
void expect_the_same_under_a_comma_locale(Take take) {
  const auto plain = take();
  CommaLocale comma;
  ASSERT_COMMA_LOCALE(comma);
  EXPECT_EQ(take(), plain);
}

} // namespace zov::test
