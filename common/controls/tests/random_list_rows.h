#pragma once
// Random rows for each sort type of the sortable list, from a fixed seed: each row's text and
// what the text means, worked out here without the list's own parsers (the oracle). Texts of
// every type include duplicates, texts that mean nothing, and some very long ones. Dates and
// decimal numbers are written as a German locale writes them.

#include "common/controls/list_sort.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace list_test {

// What a text means, comparable for every type: whether it means anything, then a text, a
// whole number or a decimal number (the others 0).
using oracle_key = std::tuple<int, std::u16string, std::int64_t, double>;

struct random_row {
  QString text;
  oracle_key key;
};

class random_list_rows {
public:
  explicit random_list_rows(std::uint64_t seed) : m_random(seed) {}

  static list_sort_context german_context() {
    list_sort_context context;
    context.locale = QLocale(QLocale::German, QLocale::Germany);
    context.reference = reference_minutes * ms_per_minute; // 22:00
    return context;
  }

  std::vector<random_row> rows(list_sort_type type, int count) {
    std::vector<random_row> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
      result.push_back(row(type));
    return result;
  }

private:
  static constexpr std::int64_t ms_per_minute = 60'000;
  static constexpr std::int64_t ms_per_day = 86'400'000;
  static constexpr int reference_minutes = 22 * 60;

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  bool one_in(int n) { return pick(1, n) == 1; }

  random_row row(list_sort_type type) {
    switch (type) {
    case list_sort_type::text:
      return text_row();
    case list_sort_type::text_no_case:
      return text_no_case_row();
    case list_sort_type::whole_number:
      return whole_number_row();
    case list_sort_type::date_time:
      return date_time_row();
    case list_sort_type::decimal:
      return decimal_row();
    case list_sort_type::time_of_day:
      return time_of_day_row();
    case list_sort_type::none:
    default:
      return {text_row().text, {0, u"", 0, 0.0}};
    }
  }

  // Mostly short texts (many repeat), now and then a very long one.
  int text_length() { return one_in(500) ? pick(1000, 20000) : pick(0, 4); }

  random_row text_row() {
    static const std::u16string letters = u"aAbBzZ\u00e4\u00c4\u00f6\u00d6\u00fc\u00dc\u00df 09";
    std::u16string text(text_length(), u' ');
    for (char16_t& c : text)
      c = letters[pick(0, int(letters.size()) - 1)];
    return {QString::fromStdU16String(text), {1, text, 0, 0.0}};
  }

  // The oracle is the text in small letters; each letter may be written as a capital.
  random_row text_no_case_row() {
    static const std::u16string small = u"abz\u00e4\u00f6\u00fc ";
    static const std::u16string capital = u"ABZ\u00c4\u00d6\u00dc ";
    std::u16string key(text_length(), u' ');
    std::u16string text = key;
    for (std::size_t at = 0; at < key.size(); ++at) {
      const int letter = pick(0, int(small.size()) - 1);
      key[at] = small[letter];
      text[at] = one_in(2) ? capital[letter] : small[letter];
    }
    return {QString::fromStdU16String(text), {1, key, 0, 0.0}};
  }

  random_row whole_number_row() {
    switch (pick(0, 5)) {
    case 0:
      return number_row(pick(-50, 50), "");
    case 1:
      return number_row(std::int64_t(m_random()), "");
    case 2:
      return number_row(pick(-1000, 1000), one_in(2) ? " kV" : "abc");
    case 3: {
      const bool negative = one_in(2);
      const std::string digits = std::string(negative ? "-" : "") + "9" + std::string(pick(19, 200), '7');
      return {QString::fromStdString(digits), {1, u"", negative ? INT64_MIN : INT64_MAX, 0.0}};
    }
    case 4: {
      const int value = pick(0, 99);
      return {QString::fromStdString("  +" + std::to_string(value)), {1, u"", value, 0.0}};
    }
    default:
      return {one_in(2) ? QString() : QStringLiteral("-"), {1, u"", 0, 0.0}};
    }
  }

  random_row number_row(std::int64_t value, const char* after) {
    return {QString::fromStdString(std::to_string(value) + after), {1, u"", value, 0.0}};
  }

  // Days since 30 December 1899 of a date of the proleptic Gregorian calendar.
  static std::int64_t days_from_civil(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int year_of_era = year - era * 400;
    const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return std::int64_t(era) * 146097 + day_of_era - 719468 + 25569;
  }

  static random_row unreadable(const char* text) { return {QString::fromUtf8(text), {0, u"", 0, 0.0}}; }

  random_row date_time_row() {
    switch (pick(0, 9)) {
    case 0:
      return unreadable(one_in(2) ? "31.02.2024 10:00" : "kein Datum");
    case 1:
      return unreadable(one_in(2) ? "" : "24:00");
    case 2:
      return {QString(pick(200, 5000), u'1'), {0, u"", 0, 0.0}};
    default:
      break;
    }
    const int year = pick(1930, 2029);
    const int month = pick(1, 12);
    const int day = pick(1, 28);
    const int hour = pick(0, 23);
    const int minute = one_in(4) ? 0 : pick(0, 59);
    const int second = pick(0, 59);
    const std::int64_t date_ms = days_from_civil(year, month, day) * ms_per_day;
    const std::int64_t time_ms = (hour * 60 + minute) * ms_per_minute;
    char text[64];
    switch (pick(0, 4)) {
    case 0:
      std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", day, month, year, hour, minute, second);
      return {QString::fromLatin1(text), {1, u"", date_ms + time_ms + second * 1000, 0.0}};
    case 1:
      std::snprintf(text, sizeof text, "%d.%d.%02d %d:%02d", day, month, year % 100, hour, minute);
      return {QString::fromLatin1(text), {1, u"", date_ms + time_ms, 0.0}};
    case 2:
      std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
      return {QString::fromLatin1(text), {1, u"", date_ms, 0.0}};
    case 3:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
      return {QString::fromLatin1(text), {1, u"", date_ms + time_ms, 0.0}};
    default:
      std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
      return {QString::fromLatin1(text), {1, u"", time_ms, 0.0}};
    }
  }

  // The oracle reads the text with the C library (the German comma as a point).
  random_row decimal_row() {
    char text[64];
    switch (pick(0, 6)) {
    case 0:
      std::snprintf(text, sizeof text, "%d", pick(-20, 20));
      break;
    case 1:
      std::snprintf(text, sizeof text, "%.3f", std::uniform_real_distribution<double>(-1e6, 1e6)(m_random));
      break;
    case 2:
      std::snprintf(text, sizeof text, "%.4e", std::uniform_real_distribution<double>(-1e6, 1e6)(m_random));
      break;
    case 3:
      std::snprintf(text, sizeof text, "%s1e%d", one_in(2) ? "-" : "", one_in(2) ? 400 : -400);
      break;
    case 4:
      std::snprintf(text, sizeof text, "%s", one_in(2) ? "x" : "");
      break;
    case 5:
      std::snprintf(text, sizeof text, "  %.2f A", std::uniform_real_distribution<double>(0, 100)(m_random));
      break;
    default:
      std::snprintf(text, sizeof text, ".%d", pick(0, 99));
      break;
    }
    std::string c_text = text;
    std::string shown = c_text;
    if (one_in(2))
      for (char& c : shown)
        c = c == '.' ? ',' : c;
    return {QString::fromLatin1(shown), {1, u"", 0, std::strtod(c_text.c_str(), nullptr) + 0.0}};
  }

  // Times of day around the reference 22:00: earlier ones count one day later.
  random_row time_of_day_row() {
    if (one_in(20))
      return unreadable("--:--");
    const int minutes = pick(0, 24 * 60 - 1);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    const std::int64_t moment = (minutes + (minutes < reference_minutes ? 24 * 60 : 0)) * ms_per_minute;
    return {QString::fromLatin1(text), {1, u"", moment, 0.0}};
  }

  std::mt19937_64 m_random;
};

} // namespace list_test
