/*
 * Orders texts by turning each into a key that operator< can compare, then comparing only the
 * keys. with_sort_key picks the key function for a sort type and hands it to a visitor, so both
 * public functions share one rule per type. compare_list_texts makes two keys for one comparison,
 * while sorted_list_order makes one key per row up front and sorts row indices. The number readers
 * take the longest usable beginning of a text and ignore the rest.
 */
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

// ASCII digits only: QChar::isDigit also accepts digits of other scripts, for which subtracting
// '0' gives no digit value.
bool is_sort_digit(QChar c) { return c >= u'0' && c <= u'9'; }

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
  // The largest magnitude the sign allows: 2^63 for a negative number, 2^63 - 1 otherwise.
  const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
  std::uint64_t value = 0;
  for (; at < text.size() && is_sort_digit(text[at]); ++at) {
    const unsigned digit = text[at].unicode() - u'0';
    // Tested before multiplying, so value never passes limit. With limit 9223372036854775807 and
    // value 922337203685477580, a 7 still fits, but an 8 makes the bound ...579 and the result
    // stays at limit.
    if (value > (limit - digit) / 10) {
      value = limit;
      break;
    }
    value = value * 10 + digit;
  }
  // Negated while unsigned, because 2^63 has no positive int64 counterpart; it wraps to the
  // smallest int64.
  return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

// The decimal number a text begins with, in the characters from_chars reads.
struct decimal_text {
  std::string digits; // "[-]int[.fraction][e[-]exponent]"
  int magnitude = 0;  // roughly the power of ten of the number, for values beyond double
  bool any_digit = false;
};

// Together with the exponent cap of 100'000'000 in read_exponent, this keeps magnitude within int.
constexpr int max_counted_digits = 1'000'000'000;

// The digits at `at` (advanced past them) appended to digits; counts the leading zeros.
void read_digits(QStringView text, qsizetype& at, std::string& digits, int& leading_zeros, bool& seen_nonzero) {
  for (; at < text.size() && is_sort_digit(text[at]); ++at) {
    // The flag carries over from the whole part to the fraction, so the zeros in "1.005" are not
    // leading ones.
    seen_nonzero = seen_nonzero || text[at] != u'0';
    leading_zeros += !seen_nonzero && leading_zeros < max_counted_digits ? 1 : 0;
    digits += char(text[at].unicode());
  }
}

// Sign, whole part and fraction (after '.' or the locale's point).
void read_mantissa(QStringView text, qsizetype& at, QChar point, decimal_text& number) {
  // A plus sign is dropped, since from_chars rejects one in front of a number.
  if (read_sign(text, at))
    number.digits += '-';
  std::string whole;
  std::string fraction;
  int whole_zeros = 0;
  int fraction_zeros = 0;
  bool seen_nonzero = false;
  read_digits(text, at, whole, whole_zeros, seen_nonzero);
  const bool point_at = at < text.size() && (text[at] == u'.' || text[at] == point);
  // A point needs a digit on at least one side: "5." and ".5" are numbers, "." is not.
  if (point_at && (!whole.empty() || (at + 1 < text.size() && is_sort_digit(text[at + 1])))) {
    ++at;
    read_digits(text, at, fraction, fraction_zeros, seen_nonzero);
  }
  number.any_digit = !whole.empty() || !fraction.empty();
  number.digits += whole;
  if (!fraction.empty())
    number.digits += '.' + fraction;
  const int whole_digits = int(std::min<std::size_t>(whole.size(), max_counted_digits)) - whole_zeros;
  // "0012.5" has 4 - 2 whole digits, giving 1; "0.003" has none and two fraction zeros, giving -3.
  number.magnitude = whole_digits > 0 ? whole_digits - 1 : -fraction_zeros - 1;
}

// An exponent ('e' or 'E', a sign, digits) at `at`; none when no digit follows.
void read_exponent(QStringView text, qsizetype at, decimal_text& number) {
  if (at >= text.size() || (text[at] != u'e' && text[at] != u'E'))
    return;
  ++at;
  const bool negative = read_sign(text, at);
  // Nothing has been appended yet, so "5em" still reads as 5.
  if (at >= text.size() || !is_sort_digit(text[at]))
    return;
  int exponent = 0;
  number.digits += negative ? "e-" : "e";
  for (; at < text.size() && is_sort_digit(text[at]); ++at) {
    // The cap affects only magnitude; digits receives the whole exponent.
    exponent = std::min(exponent * 10 + (text[at].unicode() - u'0'), 100'000'000);
    number.digits += char(text[at].unicode());
  }
  number.magnitude += negative ? -exponent : exponent;
}

decimal_text leading_decimal_text(QStringView text, QChar point) {
  decimal_text number;
  qsizetype at = skip_spaces(text, 0);
  read_mantissa(text, at, point, number);
  if (number.any_digit)
    read_exponent(text, at, number);
  return number;
}

// The result is never NaN, which would break the ordering the sort relies on.
double leading_decimal(QStringView text, QChar point) {
  const decimal_text number = leading_decimal_text(text, point);
  if (!number.any_digit)
    return 0.0;
  double value = 0.0;
  const char* first = number.digits.data();
  const char* last = first + number.digits.size();
  const bool negative = number.digits.front() == '-';
  const auto [end, error] = std::from_chars(first, last, value);
  // from_chars leaves value untouched here and does not tell too large from too small, so
  // magnitude decides: "1e400" gives infinity, "1e-400" gives 0.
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
    // The reader lives in the key function, so one sort builds it once for all rows.
    return visit([reader = list_date_reader(context.locale)](const QString& text) { return reader.read(text); });
  case list_sort_type::time_of_day:
    return visit([reader = list_date_reader(context.locale), reference = context.reference](const QString& text) {
      std::optional<std::int64_t> moment = reader.read(text);
      // With a reference of 22:00 (79,200,000), "01:30" moves from 5,400,000 to 91,800,000 and so
      // follows "23:00" at 82,800,000.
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
    // Descending swaps the operands instead of reversing an ascending result, which would also
    // reverse equal rows: "b", "a", "a" gives 0, 1, 2, not 0, 2, 1.
    if (ascending)
      std::ranges::stable_sort(order, [&](int a, int b) { return keys[a] < keys[b]; });
    else
      std::ranges::stable_sort(order, [&](int a, int b) { return keys[b] < keys[a]; });
    return order;
  });
}
