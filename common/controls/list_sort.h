#pragma once
// How the sortable list orders rows by the texts of one column. Each column declares one of
// seven sort types; every type is a consistent three-way ordering of texts (a strict weak
// order), and rows are sorted with a stable sort, so rows whose texts compare equal keep
// their order in both directions. Texts of any length sort; none is cut or copied into a
// buffer of fixed size.

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

enum class list_sort_type : std::uint8_t {
  // By UTF-16 code units (QString's own order), case-sensitive.
  text = 0,
  // The same after Unicode case folding.
  text_no_case = 1,
  // By the whole number the text begins with (spaces, a sign, digits; no digits count as 0),
  // held to the range of 64-bit integers.
  whole_number = 2,
  // By the date and time the text names in the locale (list_date_reader); texts that name
  // none come before every date and compare equal among themselves.
  date_time = 3,
  // Not at all: every row compares equal, so a sort keeps the order.
  none = 4,
  // By the decimal number the text begins with ('.' or the locale's decimal point, an
  // optional exponent; no number counts as 0).
  decimal = 5,
  // As date_time, but a moment earlier than the reference time counts one day later, so
  // times of day that run past midnight stay in order.
  time_of_day = 6,
};
inline constexpr std::uint8_t list_sort_type_count = 7;

struct list_sort_context {
  /// The locale dates, times and decimal points are read in.
  QLocale locale;
  /// The reference of time_of_day, as list_date_reader reads it; without it no moment moves.
  std::optional<std::int64_t> reference;
};

/// Compares two texts by type in ascending order: below 0 when a comes first, 0 when they
/// are equal, above 0 when b comes first. A type outside the seven compares all texts equal.
int compare_list_texts(const QString& a, const QString& b, list_sort_type type, const list_sort_context& context);

/// The order of rows sorted by their texts: entry k is the index in texts of the row that
/// goes to place k. Stable in both directions.
std::vector<int> sorted_list_order(const std::vector<QString>& texts, list_sort_type type, bool ascending,
                                   const list_sort_context& context);
