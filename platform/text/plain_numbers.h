#pragma once
// Numbers as the suite shows, prints, stores and reads them: the same whatever locale the
// program runs in, the decimal point always a point. Every Qt program runs under the locale of
// its environment (the application object sets it), so printf and strtod would write and read
// a comma under a German one; nothing here reads or changes the process's locale.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zov {

// The leading number of text after blanks and tabs ("8A" -> 8, " -3.5x" -> -3.5); 0 when
// the text does not begin with one. leading_int saturates at the 32-bit range.
int32_t leading_int(std::string_view text);
double leading_double(std::string_view text);

// True, with value, when text (blanks at either end allowed) is exactly one number.
bool whole_double(std::string_view text, double& value);

// value with digits decimals ("%.<digits>f", six when digits is negative); "nan" or "inf" for
// what is not finite.
std::string fixed(double value, int digits);
// fixed() right-aligned in at least width characters ("%<width>.<digits>f").
std::string fixed(double value, int digits, std::size_t width);

// Appends an integer in decimals.
void append_int(std::string& out, int64_t value);

} // namespace zov
