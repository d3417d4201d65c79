// Dates and times as a person writes them in a locale, read into one number for sorting.

#include "common/controls/list_date_reader.h"

#include <QDate>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks that list_date_reader turns a written date or time into milliseconds counted from 30
// December 1899, and gives nothing for a text it cannot read whole. Each case pairs a text with
// the calendar fields it should mean. expect_reads builds one reader for a locale, runs the cases
// through it and compares each result with the number ms_of works out from those fields. The last
// test calls the reader directly with overlong and degenerate texts.
struct moment {
  int year, month, day, hour, minute, second, millisecond;
};

std::int64_t ms_of(const moment& m) {
  // Counting Julian days gives whole calendar days, untouched by time zones or daylight saving. A
  // time without a date stands on day 0: "12:34" is 754 minutes, so 45,240,000 ms.
  const qint64 days = QDate(m.year, m.month, m.day).toJulianDay() - QDate(1899, 12, 30).toJulianDay();
  return days * list_date_reader::ms_per_day + ((m.hour * 60 + m.minute) * 60 + m.second) * 1000 + m.millisecond;
}

struct date_case {
  const char* text;
  std::optional<moment> expected; // nothing: unreadable
};

void expect_reads(const QLocale& locale, std::initializer_list<date_case> cases) {
  const list_date_reader reader(locale);
  for (const date_case& c : cases) {
    const std::optional<std::int64_t> read = reader.read(QString::fromUtf8(c.text));
    if (c.expected)
      EXPECT_EQ(read, ms_of(*c.expected)) << c.text;
    else
      EXPECT_EQ(read, std::nullopt) << c.text;
  }
}

// Two-digit years turn over between 29 and 30: "1.1.29" is 2029, "1.1.30" is 1930. Digits past the
// millisecond are cut off, so ".1234" counts as 123.
TEST(ListDateReader, ReadsGermanDatesAndTimes) {
  expect_reads(QLocale(QLocale::German, QLocale::Germany),
               {
                   {"13.09.2023 12:34:56", moment{2023, 9, 13, 12, 34, 56, 0}},
                   {"13.9.23 7:05", moment{2023, 9, 13, 7, 5, 0, 0}},
                   {"  13.09.2023  ", moment{2023, 9, 13, 0, 0, 0, 0}},
                   {"1.1.29", moment{2029, 1, 1, 0, 0, 0, 0}},
                   {"1.1.30", moment{1930, 1, 1, 0, 0, 0, 0}},
                   {"12:34", moment{1899, 12, 30, 12, 34, 0, 0}},
                   {"12:34:56,5", moment{1899, 12, 30, 12, 34, 56, 500}},
                   {"12:34:56.1234", moment{1899, 12, 30, 12, 34, 56, 123}},
                   {"12:34 13.09.2023", moment{2023, 9, 13, 12, 34, 0, 0}},
                   {"Mittwoch, 13. September 2023 12:34:56", moment{2023, 9, 13, 12, 34, 56, 0}},
                   {"13. März 2024", moment{2024, 3, 13, 0, 0, 0, 0}},
                   {"2023-09-13 08:00", moment{2023, 9, 13, 8, 0, 0, 0}},
                   {"29.02.2024", moment{2024, 2, 29, 0, 0, 0, 0}},
                   {"29.02.2023", std::nullopt},
                   {"31.02.2024 10:00", std::nullopt},
                   {"25:00", std::nullopt},
                   {"12:60", std::nullopt},
                   {"12:", std::nullopt},
                   {"1.2", std::nullopt},
                   {"1.2.3.4", std::nullopt},
                   {"13.09.2023 12:34 x", std::nullopt},
                   {"12:00 12:00", std::nullopt},
                   {"13. März Mai 2024", std::nullopt},
                   {"-1.2.2024", std::nullopt},
                   {"1234567890.1.2024", std::nullopt},
                   {"Mittwoch", std::nullopt},
                   {"", std::nullopt},
               });
}

// With AM or PM the hour must lie from 1 to 12: 12 AM is hour 0, 12 PM stays 12, and "13:00 PM" is
// refused. "13/9/2023" is not reread with the day first.
TEST(ListDateReader, FollowsTheLocalesOrderAndItsAmAndPm) {
  expect_reads(QLocale(QLocale::English, QLocale::UnitedStates),
               {
                   {"9/13/23 1:05 PM", moment{2023, 9, 13, 13, 5, 0, 0}},
                   {"9/13/2023 12:00 AM", moment{2023, 9, 13, 0, 0, 0, 0}},
                   {"12:30 pm", moment{1899, 12, 30, 12, 30, 0, 0}},
                   {"Sep 13, 2023", moment{2023, 9, 13, 0, 0, 0, 0}},
                   {"Wednesday, September 13, 2023", moment{2023, 9, 13, 0, 0, 0, 0}},
                   {"13/9/2023", std::nullopt},
                   {"13:00 PM", std::nullopt},
                   {"0:30 AM", std::nullopt},
                   {"9/13/2023 PM", std::nullopt},
               });
}

TEST(ListDateReader, TextsOfAnyLengthAreReadWithoutHarm) {
  const list_date_reader reader(QLocale(QLocale::German, QLocale::Germany));
  // Blanks around a date are otherwise accepted, so this text fails by its length alone, counted
  // with its blanks.
  EXPECT_EQ(reader.read(QString(list_date_reader::max_text_length + 1, u' ') + "12:00"), std::nullopt);
  EXPECT_EQ(reader.read(QString(1'000'000, u'9')), std::nullopt);
  EXPECT_EQ(reader.read(QString(100, u':')), std::nullopt);
  EXPECT_EQ(reader.read(QString(100, u'.')), std::nullopt);
}

} // namespace
