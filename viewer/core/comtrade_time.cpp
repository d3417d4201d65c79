/*
 * Converts between calendar text and a signed 64-bit count of microseconds since 1970, with no
 * time zone applied. Parsing splits off the fraction, has numbers() check the date and time parts,
 * tests their ranges and adds everything up through days_from_civil. Formatting goes the other way
 * through civil_from_days. Both day conversions count years from 1 March, which puts the leap day
 * at the end of a year, and work in eras of 400 years or 146097 days.
 */
#include "viewer/core/comtrade_time.h"

#include "platform/text/plain_numbers.h"

#include <array>
#include <cstdio>
#include <vector>

namespace viewer {
namespace {

constexpr int64_t micro_per_second = 1'000'000;
constexpr int64_t micro_per_day = 86'400 * micro_per_second;

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
int64_t days_from_civil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so a negative year is shifted by 399 first to round down: year
  // -1 belongs to era -1, not era 0.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  // Months count from March as 0, and (153 * m + 2) / 5 gives the days before month m: 31 for
  // April (m = 1), 61 for May (m = 2).
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 719468 is the number of days from 1 March of year 0 to 1 January 1970, so that January day
  // gives 0.
  return era * 146097 + day_of_era - 719468;
}

struct civil_date {
  int64_t year, month, day;
};

civil_date civil_from_days(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t day_of_era = days - era * 146097;
  // The corrections take out leap days before dividing by 365. The last day of an era, 146096,
  // becomes 146096 - 100 + 4 - 1 = 145999 and gives year 399; undivided by them it would give 400.
  const int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t mp = (5 * day_of_year + 2) / 153;
  const int64_t day = day_of_year - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year.
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Exactly count parts of text between separator, each a plain number of digits.
std::optional<std::vector<int64_t>> numbers(std::string_view text, char separator, size_t count) {
  std::vector<int64_t> parts;
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t end = text.find(separator, start);
    const bool last = i + 1 == count;
    if (end == std::string_view::npos) {
      if (!last)
        return std::nullopt;
      end = text.size();
    } else if (last) {
      // A separator after the last part means too many parts, as in "1/2/3/4".
      return std::nullopt;
    }
    std::string_view part = text.substr(start, end - start);
    while (!part.empty() && part.front() == ' ')
      part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ')
      part.remove_suffix(1);
    // Blanks around a part are gone by now, so one inside it is refused, as is a sign. Nine digits
    // at most keep the number within 32 bits.
    if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    parts.push_back(zov::leading_int(part));
    start = end + 1;
  }
  return parts;
}

} // namespace

std::optional<int64_t> comtrade_microseconds(std::string_view date, std::string_view time) {
  std::string_view whole = time;
  std::string_view fraction;
  if (const size_t point = time.find('.'); point != std::string_view::npos) {
    whole = time.substr(0, point);
    fraction = time.substr(point + 1);
    while (!fraction.empty() && fraction.back() == ' ')
      fraction.remove_suffix(1);
    if (fraction.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
  }
  if (date.find('/') == std::string_view::npos || whole.find(':') == std::string_view::npos)
    return std::nullopt;
  const auto d = numbers(date, '/', 3);
  const auto t = numbers(whole, ':', 3);
  if (!d || !t)
    return std::nullopt;
  const int64_t day = (*d)[0], month = (*d)[1], year = (*d)[2];
  const int64_t hour = (*t)[0], minute = (*t)[1], second = (*t)[2];
  if (day < 1 || day > 31 || month < 1 || month > 12 || year > 9999 || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  int64_t micro = 0;
  int64_t place = micro_per_second;
  // Each digit is worth a tenth of the one before: "05" adds 0 * 100000 + 5 * 10000 = 50000. The
  // loop stops after the sixth digit, when place is 1.
  for (size_t i = 0; i < fraction.size() && place > 1; ++i) {
    place /= 10;
    micro += (fraction[i] - '0') * place;
  }
  return days_from_civil(year, month, day) * micro_per_day + ((hour * 60 + minute) * 60 + second) * micro_per_second +
         micro;
}

std::string comtrade_microsecond_text(int64_t microseconds) {
  int64_t days = microseconds / micro_per_day;
  int64_t of_day = microseconds % micro_per_day;
  // The remainder of a negative count is negative, so a day is borrowed: -1 becomes day -1 with
  // 86399999999 microseconds, the last one of 31/12/1969.
  if (of_day < 0) {
    of_day += micro_per_day;
    --days;
  }
  const civil_date date = civil_from_days(days);
  const int64_t seconds = of_day / micro_per_second;
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%02d/%02d/%04d,%02d:%02d:%02d.%06d", static_cast<int>(date.day),
                static_cast<int>(date.month), static_cast<int>(date.year), static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                static_cast<int>(of_day % micro_per_second));
  return text.data();
}

} // namespace viewer
