#include "common/controls/list_sort.h"

#include "common/controls/list_date_reader.h"

#include <QStringView>

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>
#include <string>
#include <system_error>

namespace {

bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

qsizetype skip_spaces(QStringView text, qsizetype at) {
  while (at < text.size() && text[at].isSpace())
    ++at;
  return at;
}

// The sign at `at`, if any (advanced past it); true for '-'.
bool read_sign(QStringView text, qsizetype& at) {
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
    return text[at++] == u'-';
  return false;
}

std::int64_t leading_whole_number(QStringView text) {
  qsizetype at = skip_spaces(text, 0);
  const bool negative = read_sign(text, at);
  const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
  std::uint64_t value = 0;
  for (; at < text.size() && is_digit(text[at]); ++at) {
    const unsigned digit = text[at].unicode() - u'0';
    if (value > (limit - digit) / 10) {
      value = limit;
      break;
    }
    value = value * 10 + digit;
  }
  return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

// The decimal number a text begins with, taken apart into the characters from_chars reads.
struct decimal_text {
  std::string digits;  // "[-]int[.fraction][e[-]exponent]"
  int magnitude = 0;   // roughly the power of ten of the number, for values beyond double
  bool any_digit = false;
};

decimal_text leading_decimal_text(QStringView text, QChar point) {
  decimal_text result;
  qsizetype at = skip_spaces(text, 0);
  if (read_sign(text, at))
    result.digits += '-';
  int integer_digits = 0;      // after leading zeros
  int fraction_zeros = 0;      // leading zeros of the fraction while the integer part is 0
  bool seen_nonzero = false;
  for (; at < text.size() && is_digit(text[at]); ++at) {
    seen_nonzero = seen_nonzero || text[at] != u'0';
    integer_digits += seen_nonzero && integer_digits < std::numeric_limits<int>::max() / 2 ? 1 : 0;
    result.digits += char(text[at].unicode());
    result.any_digit = true;
  }
  const bool point_at = at < text.size() && (text[at] == u'.' || text[at] == point);
  if (point_at && (result.any_digit || (at + 1 < text.size() && is_digit(text[at + 1])))) {
    std::string fraction;
    for (++at; at < text.size() && is_digit(text[at]); ++at) {
      seen_nonzero = seen_nonzero || text[at] != u'0';
      fraction_zeros += !seen_nonzero && fraction_zeros < std::numeric_limits<int>::max() / 2 ? 1 : 0;
      fraction += char(text[at].unicode());
    }
    if (!fraction.empty())
      result.digits += '.' + fraction;
    result.any_digit = true;
  }
  if (!result.any_digit)
    return result;
  result.magnitude = integer_digits > 0 ? integer_digits - 1 : -fraction_zeros - 1;
  qsizetype exponent_at = at;
  if (exponent_at < text.size() && (text[exponent_at] == u'e' || text[exponent_at] == u'E')) {
    ++exponent_at;
    const bool negative = read_sign(text, exponent_at);
    if (exponent_at < text.size() && is_digit(text[exponent_at])) {
      int exponent = 0;
      result.digits += negative ? "e-" : "e";
      for (; exponent_at < text.size() && is_digit(text[exponent_at]); ++exponent_at) {
        exponent = std::min(exponent * 10 + (text[exponent_at].unicode() - u'0'), 100'000'000);
        result.digits += char(text[exponent_at].unicode());
      }
      result.magnitude += negative ? -exponent : exponent;
    }
  }
  return result;
}

double leading_decimal(QStringView text, QChar point) {
  const decimal_text number = leading_decimal_text(text, point);
  if (!number.any_digit)
    return 0.0;
  double value = 0.0;
  const char* first = number.digits.data();
  const char* last = first + number.digits.size();
  const bool negative = number.digits.front() == '-';
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    const double size = number.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -size : size;
  }
  return error == std::errc() ? value : 0.0;
}

// Calls visit with the function that gives a text's sort key for type; keys of every type
// compare with operator<.
template <class Visit>
auto with_sort_key(list_sort_type type, const list_sort_context& context, Visit&& visit) {
  switch (type) {
  case list_sort_type::text:
    return visit([](const QString& text) { return text; });
  case list_sort_type::text_no_case:
    return visit([](const QString& text) { return text.toCaseFolded(); });
  case list_sort_type::whole_number:
    return visit([](const QString& text) { return leading_whole_number(text); });
  case list_sort_type::date_time:
    return visit([reader = list_date_reader(context.locale)](const QString& text) { return reader.read(text); });
  case list_sort_type::time_of_day:
    return visit([reader = list_date_reader(context.locale), reference = context.reference](const QString& text) {
      std::optional<std::int64_t> moment = reader.read(text);
      if (moment && reference && *moment < *reference)
        *moment += list_date_reader::ms_per_day;
      return moment;
    });
  case list_sort_type::decimal:
    return visit(
        [point = context.locale.decimalPoint()](const QString& text) { return leading_decimal(text, point.front()); });
  case list_sort_type::none:
  default:
    return visit([](const QString&) { return 0; });
  }
}

} // namespace

int compare_list_texts(const QString& a, const QString& b, list_sort_type type, const list_sort_context& context) {
  return with_sort_key(type, context, [&](const auto& key_of) {
    const auto key_a = key_of(a);
    const auto key_b = key_of(b);
    return key_a < key_b ? -1 : key_b < key_a ? 1 : 0;
  });
}

std::vector<int> sorted_list_order(const std::vector<QString>& texts, list_sort_type type, bool ascending,
                                   const list_sort_context& context) {
  return with_sort_key(type, context, [&](const auto& key_of) {
    using key = decltype(key_of(QString()));
    std::vector<key> keys;
    keys.reserve(texts.size());
    for (const QString& text : texts)
      keys.push_back(key_of(text));
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    if (ascending)
      std::ranges::stable_sort(order, [&](int a, int b) { return keys[a] < keys[b]; });
    else
      std::ranges::stable_sort(order, [&](int a, int b) { return keys[b] < keys[a]; });
    return order;
  });
}
