// The sort core of the sortable list: each sort type orders texts as they mean, in a total
// order, and a sort keeps rows with equal keys in their order in both directions.

#include "common/controls/list_sort.h"
#include "common/controls/sortable_list.h"
#include "common/controls/tests/random_list_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace list_test {
namespace {

// Tests the list's comparison and sorting against an oracle key that comes with each random text
// and says what it means. The large test fills a real sortable_list, clicks its heading for each
// direction and reads the resulting row order back from the item data. sorted_stably then judges
// that order and compares the same texts directly. The two tests after it use fixed texts, for the
// comparison's edge cases and for times of day around a reference. Comparison results pass through
// sign, since only their sign counts.
int sign(int value) { return (value > 0) - (value < 0); }

// Needs only the key's less-than; keys of which neither is less count as equal.
int oracle_order(const oracle_key& a, const oracle_key& b) { return a < b ? -1 : b < a ? 1 : 0; }

// Checks rows sorted into order (entry k: the row at place k): a permutation, in the order
// the oracle gives, rows of equal keys in their old order, and the list's comparison agreeing
// with the oracle on every neighbouring pair and on random pairs.
::testing::AssertionResult sorted_stably(const std::vector<random_row>& rows, const std::vector<int>& order,
                                         list_sort_type type, bool ascending, const list_sort_context& context) {
  std::vector<bool> seen(rows.size(), false);
  if (order.size() != rows.size())
    return ::testing::AssertionFailure() << "the sort lost or added rows";
  for (int row : order) {
    // The range is tested before seen is indexed. With the equal sizes checked above, no row out
    // of range and none twice means that every row is there once.
    if (row < 0 || row >= int(rows.size()) || seen[row])
      return ::testing::AssertionFailure() << "not a permutation at row " << row;
    seen[row] = true;
  }
  const int direction = ascending ? 1 : -1;
  for (std::size_t at = 1; at < order.size(); ++at) {
    const random_row& before = rows[order[at - 1]];
    const random_row& after = rows[order[at]];
    // The direction turns the expected sign and leaves equality at 0. For keys 5 then 3 in a
    // descending sort the oracle gives 1, times -1 is -1, which is in order.
    const int expected = oracle_order(before.key, after.key) * direction;
    if (expected > 0)
      return ::testing::AssertionFailure() << "place " << at << ": \"" << after.text.left(40).toStdString()
                                           << "\" belongs before \"" << before.text.left(40).toStdString() << '"';
    // Row numbers are the places before sorting, so among equal keys they must rise in both
    // directions.
    if (expected == 0 && order[at - 1] > order[at])
      return ::testing::AssertionFailure() << "place " << at << ": rows of equal keys changed their order";
    if (sign(compare_list_texts(before.text, after.text, type, context)) * direction != expected)
      return ::testing::AssertionFailure() << "place " << at << ": the comparison disagrees with what the texts mean";
  }
  // A fixed seed draws the same pairs in each run, so a failure can be repeated.
  std::mt19937 random(7);
  // Needs at least one row; for none, size() - 1 would wrap around to a huge bound.
  std::uniform_int_distribution<std::size_t> any(0, rows.size() - 1);
  // Neighbours in the sorted order have close keys; random pairs also compare rows far apart. No
  // direction applies here, as compare_list_texts takes none.
  for (int pair = 0; pair < 20000; ++pair) {
    const random_row& a = rows[any(random)];
    const random_row& b = rows[any(random)];
    if (sign(compare_list_texts(a.text, b.text, type, context)) != oracle_order(a.key, b.key))
      return ::testing::AssertionFailure() << "\"" << a.text.left(40).toStdString() << "\" against \""
                                           << b.text.left(40).toStdString() << "\" compares wrongly";
  }
  return ::testing::AssertionSuccess();
}

TEST(ListSort, HundredThousandRandomRowsOfEachTypeSortInATotalOrderStableForEqualKeys) {
  constexpr int row_count = 100'000;
  const list_sort_context context = random_list_rows::german_context();
  // One generator serves all the types in turn, so the rows of a type also depend on those drawn
  // before it.
  random_list_rows generator(20240611);
  for (std::uint8_t type = 0; type < list_sort_type_count; ++type) {
    SCOPED_TRACE(::testing::Message() << "sort type " << int(type));
    const std::vector<random_row> rows = generator.rows(static_cast<list_sort_type>(type), row_count);
    sortable_list list;
    list.sorting().set_locale(context.locale);
    ASSERT_TRUE(list.sorting().set_reference_time(QStringLiteral("22:00")));
    // sorted_stably judges with context, so the list must sort by the same reference, or the two
    // would disagree on times of day.
    ASSERT_EQ(list.sorting().reference_time(), context.reference);
    list.insert_column(0, QStringLiteral("Text"), 0);
    for (int row = 0; row < row_count; ++row) {
      list.insert_row(row, rows[row].text);
      // Each row carries its original number as item data. After a sort, reading the data from top
      // to bottom gives the order to check.
      list.set_item_data(row, row);
    }
    const std::uint8_t types[] = {type};
    ASSERT_TRUE(list.sorting().set_column_types(types));
    list.sorting().enable_sorting(true);
    // The first click sorts ascending, the second descending. The second starts from the sorted
    // rows, yet equal keys must still stand in their original order.
    for (bool ascending : {true, false}) {
      ASSERT_TRUE(list.click_heading(0));
      ASSERT_EQ(list.sort_ascending(), ascending);
      std::vector<int> order;
      for (int row = 0; row < row_count; ++row)
        order.push_back(int(list.item_data(row)));
      EXPECT_TRUE(sorted_stably(rows, order, static_cast<list_sort_type>(type), ascending, context))
          << (ascending ? "ascending" : "descending");
    }
  }
}

// Numbers are read from the front of a text: "12abc" is 12, and "abc" counts as 0. Whole numbers
// too large stop at the 64-bit limit, while decimals beyond the range of a double keep their
// place, so -1e400 lies below -1e300. With the reference at 22:00, 23:00 is one hour on and 01:00
// three, so 23:00 comes first.
TEST(ListSort, EachTypeComparesTextsByWhatTheyMean) {
  const list_sort_context context = random_list_rows::german_context(); // reference 22:00
  const QString long_text(1'000'000, u'x');
  const struct {
    list_sort_type type;
    QString a;
    QString b;
    int expected;
  } cases[] = {
      {list_sort_type::text, "abc", "ABC", 1},
      {list_sort_type::text, long_text, long_text + u'a', -1},
      {list_sort_type::text_no_case, "abc", "ABC", 0},
      {list_sort_type::text_no_case, "\u00c4rger", "\u00e4rger", 0},
      {list_sort_type::text_no_case, "abc", "ABD", -1},
      {list_sort_type::whole_number, "10", "9", 1},
      {list_sort_type::whole_number, " -5 kV", "-4", -1},
      {list_sort_type::whole_number, "12abc", "12", 0},
      {list_sort_type::whole_number, "abc", "0", 0},
      // A difference of these would overflow.
      {list_sort_type::whole_number, "9223372036854775807", "-9223372036854775808", 1},
      {list_sort_type::whole_number, "99999999999999999999999", "9223372036854775807", 0},
      {list_sort_type::date_time, "01.02.2024", "31.01.2024 23:59", 1},
      {list_sort_type::date_time, "13.09.2023 12:00", "13.09.2023 12:00:00", 0},
      // Texts that name no date come first and are equal among themselves.
      {list_sort_type::date_time, "kein Datum", "01.01.1900", -1},
      {list_sort_type::date_time, "kein Datum", "31.02.2024", 0},
      {list_sort_type::none, "b", "a", 0},
      {list_sort_type::decimal, "1,5", "1.5", 0},
      {list_sort_type::decimal, "2.5", "10", -1},
      {list_sort_type::decimal, "-1e400", "-1e300", -1},
      {list_sort_type::decimal, "1e-400", "0", 0},
      {list_sort_type::decimal, "x", "0", 0},
      {list_sort_type::decimal, "5.e3", "5000", 0},
      {list_sort_type::decimal, "1" + QString(400, u'0'), "1e308", 1},
      {list_sort_type::decimal, "0." + QString(400, u'0') + "1", "0", 0},
      {list_sort_type::time_of_day, "23:00", "01:00", -1},
      {list_sort_type::time_of_day, "22:00", "21:59", -1},
      {list_sort_type::time_of_day, "--:--", "21:59", -1},
      {static_cast<list_sort_type>(7), "b", "a", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sign(compare_list_texts(c.a, c.b, c.type, context)), c.expected)
        << int(c.type) << ": " << c.a.left(30).toStdString() << " / " << c.b.left(30).toStdString();
    // Swapping the texts must turn the sign and leave 0 as it is; a sort needs a comparison that
    // agrees with itself both ways.
    EXPECT_EQ(sign(compare_list_texts(c.b, c.a, c.type, context)), -c.expected) << "the other way round";
  }
}

TEST(ListSort, TimesOfDayRunPastMidnightFromTheReferenceOnly) {
  list_sort_context context;
  context.locale = QLocale(QLocale::German, QLocale::Germany);
  const std::vector<QString> times = {"01:00", "23:00", "22:00", "21:00"};
  // Captures context by reference, so the second call sees the reference time set in between.
  const auto sorted_times = [&] {
    std::vector<QString> result;
    // sorted_list_order gives row numbers, which are looked up in times to get the texts.
    for (int row : sorted_list_order(times, list_sort_type::time_of_day, true, context))
      result.push_back(times[row]);
    return result;
  };
  EXPECT_EQ(sorted_times(), (std::vector<QString>{"01:00", "21:00", "22:00", "23:00"})) << "without a reference";
  // Milliseconds since midnight, 79,200,000 for 22:00. Counted on from there, 22:00 is 0 hours,
  // 23:00 is 1, 01:00 is 3 and 21:00 is 23, which is the order expected below.
  context.reference = 22 * 3'600'000;
  EXPECT_EQ(sorted_times(), (std::vector<QString>{"22:00", "23:00", "01:00", "21:00"}));
}

} // namespace
} // namespace list_test
