/*
 * Converts between text and numbers with from_chars and to_chars, which ignore the locale, so the
 * decimal separator is a point everywhere. The two leading_ functions read a number at the front
 * and ignore what follows, giving 0 when there is none. whole_double accepts only blanks around
 * its number and reports failure separately from the value.
 */
#include "platform/text/plain_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace zov {
namespace {

std::string_view skip_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  return text;
}

// from_chars takes no plus sign.
std::string_view skip_plus(std::string_view text) {
  // The plus stays in "+-5", so that from_chars refuses it instead of reading -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-')
    text.remove_prefix(1);
  return text;
}

} // namespace

int32_t leading_int(std::string_view text) {
  text = skip_plus(skip_blanks(text));
  int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // On overflow from_chars leaves value untouched, so the sign has to come from the text.
  if (result.ec == std::errc::result_out_of_range)
    return !text.empty() && text.front() == '-' ? std::numeric_limits<int32_t>::min()
                                                : std::numeric_limits<int32_t>::max();
  if (result.ec != std::errc())
    return 0;
  // Numbers that fit 64 bits but not 32 are clamped too: "3000000000" gives 2147483647.
  if (value > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

double leading_double(std::string_view text) {
  text = skip_plus(skip_blanks(text));
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

bool whole_double(std::string_view text, double& value) {
  text = skip_plus(skip_blanks(text));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  if (text.empty())
    return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must reach the end of the text: "12,5" stops at the comma and fails. value may have
  // been written by then, so callers must go by the result.
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string fixed(double value, int digits) {
  // Six decimals, as printf gives for a negative precision.
  if (digits < 0)
    digits = 6;
  // The largest double has 309 digits before the point; with sign and point that leaves room for
  // 89 decimals.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, digits);
  if (result.ec != std::errc())
    return std::isfinite(value) ? "0" : (std::isnan(value) ? "nan" : "inf");
  return {buffer.data(), result.ptr};
}

std::string fixed(double value, int digits, std::size_t width) {
  std::string text = fixed(value, digits);
  // Pads on the left and never cuts: 3.14159 with 2 digits and width 6 gives two spaces and
  // "3.14".
  if (text.size() < width)
    text.insert(0, width - text.size(), ' ');
  return text;
}

void append_int(std::string& out, int64_t value) {
  // The longest int64_t, the minimum, takes 20 characters with its sign, so the conversion cannot
  // run out of room.
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

} // namespace zov
