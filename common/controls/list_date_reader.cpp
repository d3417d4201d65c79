/*
 * Turns a date, a time or both, written as text, into milliseconds counted from 30 December 1899.
 * The constructor collects the locale's order of day, month and year and its names; read then goes
 * through the text once, handing times to read_time and words to read_word, which fill one parsed
 * record. Which number is the day, month or year is settled only at the end, in moment, which also
 * checks the ranges and computes the result. A part that is not understood makes the whole text
 * unreadable.
 */
#include "common/controls/list_date_reader.h"

#include <QDate>

#include <algorithm>

namespace {

// Nine digits at most keep the value below 1,000,000,000, which fits a 32-bit int.
constexpr int max_number_digits = 9;
constexpr std::int64_t ms_per_second = 1000;
constexpr std::int64_t ms_per_minute = 60 * ms_per_second;
constexpr std::int64_t ms_per_hour = 60 * ms_per_minute;

bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }
bool is_date_separator(QChar c) { return c == u'.' || c == u'/' || c == u'-'; }

// A name as it is matched: without case and without a closing dot ("Mär." reads as "Mär").
QString match_form(const QString& name) {
  QString form = name.toCaseFolded();
  while (form.endsWith(u'.'))
    form.chop(1);
  return form;
}

bool same_word(QStringView word, const QString& name) {
  return !name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0;
}

// The run of digits at `at` (advanced past it); nothing when it is empty or too long.
std::optional<int> read_number(QStringView text, qsizetype& at, int* digits = nullptr) {
  const qsizetype begin = at;
  int value = 0;
  while (at < text.size() && is_digit(text[at])) {
    if (at - begin == max_number_digits)
      return std::nullopt;
    value = value * 10 + (text[at].unicode() - u'0');
    ++at;
  }
  if (at == begin)
    return std::nullopt;
  if (digits)
    *digits = int(at - begin);
  return value;
}

// Two-digit years fall between 1930 and 2029: "29" gives 2029 and "30" gives 1930. The count of
// digits decides, not the value, so "0029" stays the year 29.
int full_year(int year, int digits) {
  if (digits > 2)
    return year;
  return year < 30 ? 2000 + year : 1900 + year;
}

} // namespace

struct list_date_reader::parsed {
  struct number {
    int value;
    // As written, leading zeros included; full_year and date_order depend on it.
    int digits;
  };
  std::vector<number> date_numbers;
  std::optional<int> month_by_name;
  bool has_time = false;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  enum class half { none, am, pm } half = half::none;
};

list_date_reader::list_date_reader(const QLocale& locale)
    : m_am(match_form(locale.amText())), m_pm(match_form(locale.pmText())) {
  // The order of day, month and year follows the locale's short date format.
  const QString format = locale.dateFormat(QLocale::ShortFormat);
  // The first place of each letter gives the order: "dd.MM.yyyy" has them at 0, 3 and 6, so day,
  // month, year; "M/d/yy" gives month, day, year. If a letter is missing, m_order keeps the value
  // it had.
  std::array<std::pair<qsizetype, field>, 3> places{{{format.indexOf(u'd'), field::day},
                                                     {format.indexOf(u'M'), field::month},
                                                     {format.indexOf(u'y'), field::year}}};
  if (std::ranges::none_of(places, [](const auto& place) { return place.first < 0; })) {
    std::ranges::sort(places, {}, &std::pair<qsizetype, field>::first);
    for (std::size_t i = 0; i < places.size(); ++i)
      m_order[i] = places[i].second;
  }
  // Twelve long names, then twelve short ones; read_word works out the month from this layout.
  for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
    for (int month = 1; month <= 12; ++month)
      m_months.push_back(match_form(locale.monthName(month, type)));
  for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
    for (int day = 1; day <= 7; ++day)
      m_days.push_back(match_form(locale.dayName(day, type)));
}

// Hours at `at`, then ':' minutes [':' seconds [('.' | ',') fraction]].
bool list_date_reader::read_time(QStringView text, qsizetype& at, parsed& result) const {
  const std::optional<int> hour = read_number(text, at);
  // A second time in the same text is refused here.
  if (!hour || result.has_time || at >= text.size() || text[at] != u':')
    return false;
  ++at;
  const std::optional<int> minute = read_number(text, at);
  if (!minute)
    return false;
  result.has_time = true;
  result.hour = *hour;
  result.minute = *minute;
  if (at < text.size() && text[at] == u':') {
    ++at;
    const std::optional<int> second = read_number(text, at);
    if (!second)
      return false;
    result.second = *second;
    // A dot or comma counts as the start of a fraction only with a digit behind it; otherwise it
    // is left for read, which skips a comma and refuses a dot.
    if (at + 1 < text.size() && (text[at] == u'.' || text[at] == u',') && is_digit(text[at + 1])) {
      ++at;
      int digits = 0;
      const std::optional<int> fraction = read_number(text, at, &digits);
      if (!fraction)
        return false;
      int milliseconds = *fraction;
      // The fraction is brought to three digits: "5" becomes 500, and "1234" becomes 123, cut and
      // not rounded.
      for (; digits < 3; ++digits)
        milliseconds *= 10;
      for (; digits > 3; --digits)
        milliseconds /= 10;
      result.millisecond = milliseconds;
    }
  }
  return true;
}

bool list_date_reader::read_word(QStringView word, parsed& result) const {
  if (same_word(word, m_am) || same_word(word, m_pm)) {
    if (result.half != parsed::half::none)
      return false;
    result.half = same_word(word, m_am) ? parsed::half::am : parsed::half::pm;
    return true;
  }
  const auto month = std::ranges::find_if(m_months, [&](const QString& name) { return same_word(word, name); });
  if (month != m_months.end()) {
    if (result.month_by_name)
      return false;
    // The long and short name of a month lie twelve apart: places 2 and 14 both give 3, March.
    result.month_by_name = int(std::distance(m_months.begin(), month)) % 12 + 1;
    return true;
  }
  // A day name is accepted but not stored, so it is not compared with the date.
  return std::ranges::any_of(m_days, [&](const QString& name) { return same_word(word, name); });
}

std::optional<std::int64_t> list_date_reader::read(QStringView text) const {
  if (text.size() > max_text_length)
    return std::nullopt;
  parsed result;
  qsizetype at = 0;
  while (at < text.size()) {
    const QChar c = text[at];
    if (c.isSpace() || c == u',') {
      ++at;
    } else if (is_digit(c)) {
      // The number is read ahead on a copy of the position, because only the character after it
      // tells an hour from a part of a date; read_time then starts again at the hour.
      qsizetype after = at;
      int digits = 0;
      const std::optional<int> number = read_number(text, after, &digits);
      if (!number)
        return std::nullopt;
      if (after < text.size() && text[after] == u':') {
        if (!read_time(text, at, result))
          return std::nullopt;
        continue;
      }
      result.date_numbers.push_back({*number, digits});
      at = after;
      // One separator goes with the number before it. A second one in a row, or one at the start,
      // reaches the last branch and is refused.
      if (at < text.size() && is_date_separator(text[at]))
        ++at;
    } else if (c.isLetter()) {
      const qsizetype begin = at;
      while (at < text.size() && text[at].isLetter())
        ++at;
      if (!read_word(text.sliced(begin, at - begin), result))
        return std::nullopt;
      if (at < text.size() && text[at] == u'.')
        ++at;
    } else {
      return std::nullopt;
    }
  }
  return moment(result);
}

// A date that begins with a year of three or more digits is read as year, month, day
// whatever the locale's order ("2024-03-01").
std::array<list_date_reader::field, 3> list_date_reader::date_order(const parsed& result) const {
  // The caller has made sure that there is at least one number, which front() needs.
  if (!result.month_by_name && result.date_numbers.front().digits >= 3)
    return {field::year, field::month, field::day};
  return m_order;
}

std::optional<std::int64_t> list_date_reader::moment(const parsed& result) const {
  static const qint64 zero_day = QDate(1899, 12, 30).toJulianDay();
  qint64 day = zero_day;
  const std::size_t numbers = result.date_numbers.size();
  // A month name stands in for one of the three numbers.
  const bool has_date = numbers == 3 || (numbers == 2 && result.month_by_name);
  if (has_date) {
    int values[3] = {0, 0, 0}; // day, month, year
    int year_digits = 4;
    std::size_t next = 0;
    for (field f : date_order(result)) {
      // The name fills the month's place without using up a number: "3 Mar 2024" in the order day,
      // month, year gives 3 to the day and 2024 to the year.
      if (f == field::month && result.month_by_name) {
        values[1] = *result.month_by_name;
        continue;
      }
      const parsed::number& number = result.date_numbers[next++];
      values[static_cast<int>(f)] = number.value;
      if (f == field::year)
        year_digits = number.digits;
    }
    const QDate date(full_year(values[2], year_digits), values[1], values[0]);
    if (!date.isValid())
      return std::nullopt;
    day = date.toJulianDay();
  } else if (numbers != 0 || result.month_by_name || !result.has_time) {
    return std::nullopt;
  }

  int hour = result.hour;
  if (result.half != parsed::half::none) {
    if (!result.has_time || hour < 1 || hour > 12)
      return std::nullopt;
    // Twelve counts as zero in its half of the day: 12 am gives 0, 12 pm gives 12 and 1 pm gives
    // 13.
    hour = hour % 12 + (result.half == parsed::half::pm ? 12 : 0);
  }
  if (hour > 23 || result.minute > 59 || result.second > 59)
    return std::nullopt;
  // Days before the zero day count negative while the time of day is still added forwards: 29
  // December 1899, 06:00 is minus one day plus six hours.
  return (day - zero_day) * ms_per_day + hour * ms_per_hour + result.minute * ms_per_minute +
         result.second * ms_per_second + result.millisecond;
}
