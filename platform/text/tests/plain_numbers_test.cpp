// Numbers written and read with a point whatever the locale: each case comes out the same
// under "C" and under de_DE.UTF-8, where printf would write a comma and strtod stop at a point.

#include "platform/text/plain_numbers.h"

#include "platform/text/tests/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zov {
namespace {

// Every text and number of the cases below, in one list, so it can be taken under each locale.
std::vector<std::string> written_and_read() {
  std::vector<std::string> out;
  for (const auto& [value, digits, width, text] : {
           std::tuple{1.5, -1, std::size_t{0}, "1.500000"},
           std::tuple{0.1, 6, std::size_t{0}, "0.100000"},
           std::tuple{-2.125, 2, std::size_t{7}, "  -2.12"}, // ties go to the even digit, as printf does
           std::tuple{2.5, 0, std::size_t{0}, "2"},
           std::tuple{-0.0004, 3, std::size_t{0}, "-0.000"},
           std::tuple{12345.678, 1, std::size_t{3}, "12345.7"},
           std::tuple{std::numeric_limits<double>::infinity(), 2, std::size_t{0}, "inf"},
       }) {
    const std::string written = fixed(value, digits, width);
    EXPECT_EQ(written, text) << value;
    out.push_back(written);
  }
  for (const auto& [text, number] : {std::pair{" -3.5x", -3.5}, std::pair{"+0.25 A", 0.25}, std::pair{"1,5", 1.0},
                                     std::pair{"x", 0.0}}) {
    EXPECT_EQ(leading_double(text), number) << text;
    out.push_back(fixed(leading_double(text), 6));
  }
  for (const auto& [text, whole, number] : {std::tuple{" 2.75 ", true, 2.75}, std::tuple{"2,75", false, 0.0},
                                            std::tuple{"50Hz", false, 0.0}, std::tuple{"", false, 0.0}}) {
    double read = 0.0;
    EXPECT_EQ(whole_double(text, read), whole) << text;
    if (whole) {
      EXPECT_EQ(read, number) << text;
    }
    out.push_back(fixed(read, 6));
  }
  out.push_back(std::to_string(leading_int("  42 ms")) + " " + std::to_string(leading_int("99999999999")));
  std::string counted = "n=";
  append_int(counted, -1234567);
  out.push_back(counted);
  EXPECT_EQ(counted, "n=-1234567");
  return out;
}

TEST(PlainNumbers, AreWrittenAndReadWithAPointUnderEveryLocale) {
  const std::vector<std::string> plain = written_and_read();
  test::CommaLocale comma;
  ASSERT_COMMA_LOCALE(comma);
  EXPECT_EQ(written_and_read(), plain);
}

} // namespace
} // namespace zov
