#pragma once
// Reads a date, a time of day, or both, written the way a locale writes them, into one
// number: milliseconds since 30 December 1899 00:00 (the day a time without a date lies on).
//
// The reader is lenient, as a person types: the date is three numbers in the locale's order
// of day, month and year (separated by '.', '/' or '-'), or two numbers and a month name;
// day names are passed over; the time is hours and minutes separated by ':', optionally
// seconds and a fraction, optionally followed by the locale's AM or PM text. A year of one or
// two digits means 2000 to 2029 below 30, else 1930 to 1999. Anything else in the text, or a
// date or time that does not exist, makes the text unreadable. A date that begins with a year
// of three or more digits is year, month, day in every locale. It reads one text in well
// under a microsecond, so a list of many rows sorts by date quickly.

#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class list_date_reader {
public:
  static constexpr std::int64_t ms_per_day = 86'400'000;
  // Texts longer than this hold no date.
  static constexpr qsizetype max_text_length = 128;

  explicit list_date_reader(const QLocale& locale);

  /// The moment the text names, or nothing when it names none.
  std::optional<std::int64_t> read(QStringView text) const;

private:
  enum class field { day, month, year };
  struct parsed;

  bool read_time(QStringView text, qsizetype& at, parsed& result) const;
  bool read_word(QStringView word, parsed& result) const;
  std::array<field, 3> date_order(const parsed& result) const;
  std::optional<std::int64_t> moment(const parsed& result) const;

  std::array<field, 3> m_order{field::day, field::month, field::year};
  QString m_am;
  QString m_pm;
  std::vector<QString> m_months; // long names of months 1 to 12, then the short ones
  std::vector<QString> m_days;   // long and short day names
};
