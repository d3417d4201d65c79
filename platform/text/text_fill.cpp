/*
 * Fills table texts in one pass from left to right. At a '%' that is not doubled, conversion_at
 * reads what follows without changing anything; fill_placeholders then takes the next value and
 * append_padded cuts and pads it. Text that does not parse as a conversion is copied as it stands
 * and uses up no value. Values go straight to the output and are not scanned again.
 */
#include "platform/text/text_fill.h"

#include <cctype>
#include <cstring>
#include <optional>

namespace zov {
namespace {

// A conversion of a table text: "%" [flag '-' or '0'] [width, at most two digits]
// ["." precision] ["l"] and 'd', 's' or 'f'. A number's precision is the caller's: a value
// comes formatted already; a text's keeps at most that many characters of it, as printf does.
struct conversion {
  std::size_t length = 0; // 0: no conversion at this '%'
  std::size_t width = 0;
  // Set only for 's'; a precision before 'd' or 'f' is read past and dropped.
  std::optional<std::size_t> text_precision;
  char flag = 0;
};

std::size_t digits_at(std::string_view text, std::size_t pos, std::size_t most) {
  std::size_t count = 0;
  while (pos + count < text.size() && count < most && std::isdigit(static_cast<unsigned char>(text[pos + count])))
    ++count;
  return count;
}

// Expects pos at the '%'. The flag is read before the width, so "%02d" gives flag '0' and width 2,
// not a width of "02".
conversion conversion_at(std::string_view format, std::size_t pos) {
  conversion found;
  std::size_t at = pos + 1;
  if (at < format.size() && (format[at] == '-' || format[at] == '0'))
    found.flag = format[at++];
  const std::size_t width_digits = digits_at(format, at, 2);
  for (std::size_t i = 0; i < width_digits; ++i)
    found.width = found.width * 10 + static_cast<std::size_t>(format[at + i] - '0');
  at += width_digits;
  if (digits_at(format, at, 1) == 1) // a width of more than two digits: no conversion
    return {};
  std::size_t precision = 0;
  const bool precise = at < format.size() && format[at] == '.';
  if (precise) {
    // A point needs a digit after it, so "%.f" stays plain text. A third digit is left unread and
    // then fails the test for the closing letter.
    const std::size_t precision_digits = digits_at(format, at + 1, 2);
    if (precision_digits == 0)
      return {};
    for (std::size_t i = 0; i < precision_digits; ++i)
      precision = precision * 10 + static_cast<std::size_t>(format[at + 1 + i] - '0');
    at += 1 + precision_digits;
  }
  if (at < format.size() && format[at] == 'l')
    ++at;
  if (at < format.size() && (format[at] == 'd' || format[at] == 's' || format[at] == 'f'))
    found.length = at + 1 - pos;
  if (precise && found.length && format[at] == 's')
    found.text_precision = precision;
  return found.length ? found : conversion{};
}

// The cut comes before the padding, so the width applies to what is left of the value.
void append_padded(std::string& out, std::string_view value, const conversion& c) {
  if (c.text_precision)
    value = value.substr(0, *c.text_precision);
  const std::size_t padding = value.size() < c.width ? c.width - value.size() : 0;
  if (c.flag == '-') {
    out.append(value).append(padding, ' ');
  } else if (c.flag == '0') {
    // Zeros go between sign and digits: "-5" at width 3 becomes "-05", not "0-5".
    const bool sign = !value.empty() && (value.front() == '-' || value.front() == '+');
    out.append(value.substr(0, sign ? 1 : 0)).append(padding, '0').append(value.substr(sign ? 1 : 0));
  } else {
    out.append(padding, ' ').append(value);
  }
}

} // namespace

// The span only points into the list's array, which lasts until the caller's full expression ends;
// the result is a string of its own.
std::string fill_placeholders(std::string_view format, std::initializer_list<std::string_view> values) {
  return fill_placeholders(format, std::span<const std::string_view>(values.begin(), values.size()));
}

std::string fill_placeholders(std::string_view format, std::span<const std::string_view> values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t pos = 0; pos < format.size(); ++pos) {
    if (format[pos] != '%') {
      out += format[pos];
    } else if (format.substr(pos, 2) == "%%") {
      // Tested before conversion_at and skipping both signs, so the second '%' cannot start a
      // conversion: "%%s" gives "%s".
      out += '%';
      ++pos;
    } else if (const conversion c = conversion_at(format, pos); c.length) {
      // Without a value left the conversion still vanishes: "%s and %s" with only "a" gives "a and
      // ".
      if (next != values.end())
        append_padded(out, *next++, c);
      // The loop adds the last step itself: "%02d" has length 4, so pos moves 3 here and 1 there.
      pos += c.length - 1;
    } else {
      out += '%';
    }
  }
  return out;
}

std::string with_reason(std::string_view text, int error) {
  std::string out(text);
  if (error != 0)
    out.append("\n").append(std::strerror(error));
  return out;
}

} // namespace zov
