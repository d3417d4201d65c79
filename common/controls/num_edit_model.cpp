#include "common/controls/num_edit_model.h"

#include "platform/text/plain_numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace zov::controls {

namespace {

// A float written with this many decimals is exact, so it always reads back as itself.
constexpr unsigned ExactFloatDecimals = 150;

bool is_c_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_c_space(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && is_c_space(text.back()))
    text.remove_suffix(1);
  return text;
}

std::size_t skip_digits(std::string_view text, std::size_t at) {
  while (at < text.size() && is_ascii_digit(text[at]))
    ++at;
  return at;
}

// A sign, a point, or a sign and a point: what the first keys of a number leave.
bool is_number_start(std::string_view text) {
  if (text == "+" || text == "-" || text == ".")
    return true;
  return text.size() == 2 && is_sign(text[0]) && text[1] == '.';
}

// Whether text is exactly one decimal number: [sign] digits [. digits] [e [sign] digits],
// with at least one digit before the exponent.
bool is_decimal_number(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && is_sign(text[at]))
    ++at;
  const std::size_t integer_end = skip_digits(text, at);
  std::size_t digits = integer_end - at;
  at = integer_end;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction_end = skip_digits(text, at + 1);
    digits += fraction_end - at - 1;
    at = fraction_end;
  }
  if (digits == 0)
    return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && is_sign(text[at]))
      ++at;
    const std::size_t exponent_end = skip_digits(text, at);
    if (exponent_end == at)
      return false;
    at = exponent_end;
  }
  return at == text.size();
}

// The float of a checked decimal number in the C locale: too large a number reads as an
// infinity, too small a one as zero or a denormal.
float read_c_float(std::string_view number) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  const std::string text(number);
  return strtof_l(text.c_str(), nullptr, c_locale);
}

// The number of text, surrounding blanks allowed; nothing when it is not one number.
std::optional<float> read_number(std::string_view text) {
  const std::string_view number = trimmed(text);
  if (!is_decimal_number(number))
    return std::nullopt;
  return read_c_float(number);
}


} // namespace

void NumEditModel::set_limits(float minimum, float maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
}

void NumEditModel::set_decimal_limit(std::optional<unsigned> limit) {
  m_decimal_limit = limit;
  if (limit)
    m_decimals = std::min(m_decimals, *limit);
}

bool NumEditModel::within_decimal_limit(std::string_view number) const {
  if (!m_decimal_limit)
    return true;
  if (number.find_first_of("eE") != std::string_view::npos)
    return false;
  const std::size_t point = number.find('.');
  if (point == std::string_view::npos)
    return true;
  if (*m_decimal_limit == 0)
    return false;
  // Zeros past the last decimal the field takes change nothing ("0.050000" of two decimals).
  std::string_view fraction = number.substr(point + 1);
  while (fraction.size() > *m_decimal_limit && fraction.back() == '0')
    fraction.remove_suffix(1);
  return fraction.size() <= *m_decimal_limit;
}

bool NumEditModel::within_limits(float value) const { return value <= m_maximum && value >= m_minimum; }

std::optional<float> NumEditModel::valid_number(std::string_view text) const {
  const std::optional<float> number = read_number(text);
  if (number && within_limits(*number) && within_decimal_limit(trimmed(text)))
    return number;
  return std::nullopt;
}

NumCheck NumEditModel::check(std::string_view text) const {
  if (is_number_start(text))
    return within_decimal_limit(text) ? NumCheck::Started : NumCheck::NotANumber;
  const std::optional<float> number = read_number(text);
  if (!number || !within_decimal_limit(trimmed(text)))
    return NumCheck::NotANumber;
  return within_limits(*number) ? NumCheck::Valid : NumCheck::OutOfRange;
}

std::string_view NumEditModel::message(NumCheck result) {
  switch (result) {
  case NumCheck::OutOfRange: return "Given value is out of range.\n";
  case NumCheck::NotANumber: return "Characters must be a number.\n";
  default: return {};
  }
}

float NumEditModel::number_of(std::string_view text) const { return valid_number(text).value_or(m_minimum); }

std::string NumEditModel::make_format(float value) {
  char shown[32];
  const std::to_chars_result end =
      std::to_chars(shown, shown + sizeof shown, double(value), std::chars_format::general, 6);
  const std::string_view general(shown, std::size_t(end.ptr - shown));
  // A value shown in exponent form (1E-05, 3.40282E+38) adds no decimals.
  const std::size_t point = general.find('.');
  if (point != std::string_view::npos && general.find('e') == std::string_view::npos)
    m_decimals = std::max(m_decimals, unsigned(general.size() - point - 1));
  if (m_decimal_limit)
    m_decimals = std::min(m_decimals, *m_decimal_limit);
  return "%." + std::to_string(m_decimals) + "f";
}

std::optional<std::string> NumEditModel::text_of(float value) {
  if (!std::isfinite(value) || !within_limits(value))
    return std::nullopt;
  make_format(value);
  // Six significant digits can round a value with more digits (a bound such as 1234.5678)
  // out of the limits; this one text then gets the decimals that keep it inside them.
  std::string text = zov::fixed(double(value), int(m_decimals));
  const unsigned most_decimals = m_decimal_limit.value_or(ExactFloatDecimals);
  for (unsigned decimals = m_decimals + 1; check(text) != NumCheck::Valid && decimals <= most_decimals; ++decimals)
    text = zov::fixed(double(value), int(decimals));
  return text;
}

float NumEditModel::stepped(float number, int count) const {
  const double next = double(number) + double(count) * double(m_step);
  if (std::isnan(next))
    return next;
  return float(std::max(double(m_minimum), std::min(next, double(m_maximum))));
}

std::string NumEditModel::with_decimal_points(std::string_view text) {
  std::string points(text);
  std::replace(points.begin(), points.end(), ',', '.');
  return points;
}

NumEditModel::EditOutcome NumEditModel::settle_edit(std::string_view before, std::string_view after) {
  const std::string edited = with_decimal_points(after);
  EditOutcome outcome{check(edited), std::nullopt, std::nullopt};
  if (trimmed(edited).empty() && !trimmed(before).empty()) {
    outcome.restore = std::string(before);
    outcome.emptied = true;
    return outcome;
  }
  switch (outcome.check) {
  case NumCheck::Valid: make_format(number_of(edited)); break;
  case NumCheck::Started: break;
  default: outcome.restore = std::string(before); break;
  }
  if (!outcome.restore && edited != after)
    outcome.with_points = edited;
  return outcome;
}

std::string_view NumEditModel::inserted(std::string_view before, std::string_view after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix])
    ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  // Whole characters of a UTF-8 text: neither end inside one.
  const auto inside_a_character = [&after](std::size_t at) { return at < after.size() && (after[at] & 0xC0) == 0x80; };
  while (prefix > 0 && inside_a_character(prefix))
    --prefix;
  while (suffix > 0 && inside_a_character(after.size() - suffix))
    --suffix;
  return after.substr(prefix, after.size() - prefix - suffix);
}

Refusal NumEditModel::refusal_of(std::string_view before, std::string_view after) const {
  const std::string points_before = with_decimal_points(before);
  const std::string points_after = with_decimal_points(after);
  const std::size_t point = points_before.find('.');
  if (point != std::string::npos && points_after.size() == points_before.size() + 1 &&
      inserted(points_before, points_after) == ".") {
    // The inserted sign stands in after at the index where it joins before's point on either side.
    const bool beside = points_after.compare(0, point, points_before, 0, point) == 0 &&
                        points_after.compare(point + 1, std::string::npos, points_before, point) == 0;
    if (beside)
      return Refusal::DoubledDecimalSign;
  }
  const NumCheck checked = check(points_after);
  if (checked == NumCheck::OutOfRange)
    return Refusal::OutOfRange;
  if (m_decimal_limit) {
    NumEditModel any_decimals = *this;
    any_decimals.m_decimal_limit.reset();
    if (any_decimals.check(points_after) != NumCheck::NotANumber)
      return *m_decimal_limit == 0 ? Refusal::WholeNumbersOnly : Refusal::TooManyDecimals;
  }
  return Refusal::NotANumber;
}

} // namespace zov::controls
