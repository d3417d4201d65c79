/*
 * Pins down how table texts are filled with values and how a system error's reason is added to a
 * message. The large table covers padding, cutting, too few or too many values and '%' signs that
 * are no conversion. The other tests cover the two ways of passing values and the error number 0.
 */
#include "platform/text/text_fill.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <string>
#include <string_view>
#include <vector>

namespace zov {
namespace {

// The cases in which the suite's programs once filled their texts differently; each now reads
// as the one filler fills it.
TEST(FillPlaceholders, FillsEveryTextOfTheSuiteOneWay) {
  // Only format, values and filled decide the result; once appears in the message of a failed row.
  struct Case {
    const char* format;
    std::vector<std::string_view> values;
    const char* filled;
    const char* once; // how a program's own filler read it before
  };
  // In "(%5.2lf [ms])" the value "1.50" has four characters, so the width 5 adds one blank and the
  // precision changes nothing. In "[%3.2s|...]" the precision does cut: "Abcde" becomes "Ab", then
  // the width 3 makes it " Ab".
  const Case cases[] = {
      {"Program %s not found.", {"Kelvara"}, "Program Kelvara not found.", "all alike"},
      {"%s of %s", {"1", "2"}, "1 of 2", "all alike"},
      {"100%%", {}, "100%", "all but two kept \"%%\""},
      {"%d%% done", {"50"}, "50% done", "all but two kept \"%%\" and left \"%d\""},
      {"%%s", {"x"}, "%s", "the %s-only fillers put x after the first '%'"},
      {"between %d and %d", {"1", "99"}, "between 1 and 99", "the %s-only fillers left \"%d\""},
      {"%ld records", {"7"}, "7 records", "every filler but the platform's left \"%ld\""},
      {"%d: %s", {"3", "x"}, "3: x", "the shape filler put the text at %s and the number at %d"},
      {"Relay K%02d", {"5"}, "Relay K05", "the plug-in's state list alone padded it, the others showed it"},
      {"Relay K%02d", {"12"}, "Relay K12", "the plug-in's state list alone filled it"},
      {"%03d", {"-5"}, "-05", "none had it: zeros go after the sign"},
      {"(%5.2lf [ms])", {"1.50"}, "( 1.50 [ms])", "the viewer's status bar alone filled it"},
      {"[%-4s]", {"ab"}, "[ab  ]", "none had it"},
      {"[%3.2s|%-3.4s|%.0s]", {"Abcde", "xy", "gone"}, "[ Ab|xy |]", "the list's tab dump alone cut a text"},
      {"%123d %5 %.f %q", {"x"}, "%123d %5 %.f %q", "none filled these; a width of three digits is none"},
      {"missing %s here", {}, "missing  here", "the %s-only fillers showed \"%s\""},
      {"%s and %s", {"a"}, "a and ", "the %s-only fillers showed the second \"%s\""},
      {"no placeholder", {"surplus"}, "no placeholder", "all alike"},
      {"%s %s", {"%s", "b"}, "%s b", "all alike: a value is never filled in turn"},
      {"50% of %x %", {}, "50% of %x %", "all alike: any other '%' stands for itself"},
      {"", {"a"}, "", "all alike"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fill_placeholders(c.format, c.values), c.filled) << c.format << " (" << c.once << ")";
}

// The first call takes the overload for a braced list, the second the one for a span. The vector
// holds views, so name must outlive it.
TEST(FillPlaceholders, TakesValuesGivenInPlaceAsTheListCountedAtRunTime) {
  const std::string name = "Relay";
  EXPECT_EQ(fill_placeholders("%s %d", {name, "4"}), "Relay 4");
  const std::vector<std::string_view> counted{name, "4"};
  EXPECT_EQ(fill_placeholders("%s %d", counted), "Relay 4");
}

// The expected text asks strerror itself, because the wording belongs to the C library. Error 0
// must add neither a reason nor a line break.
TEST(WithReason, TheSystemsReasonGoesOnALineOfItsOwn) {
  EXPECT_EQ(with_reason("Error!\nUnable to open output file!", EACCES),
            std::string("Error!\nUnable to open output file!\n") + std::strerror(EACCES));
  EXPECT_EQ(with_reason("The parameter file could not be written.", 0), "The parameter file could not be written.");
}

} // namespace
} // namespace zov
