// What a click on a column heading costs the sortable list: 100,000 rows in random order
// sorted by each of the seven sort types (reading every text, sorting, moving the rows). The
// figure the code must keep: under 200 ms for each type (the median of five sorts).
//
//   list_sort_bench [rows]   (default 100000)
//   list_sort_bench --smoke  one sort of 1000 rows a type, no figure judged

#include "platform/core/tests/own_home.h"
#include "common/controls/sortable_list.h"
#include "common/controls/tests/random_list_rows.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using bench_clock = std::chrono::steady_clock;

constexpr double limit_ms = 200.0;

const char* const type_names[list_sort_type_count] = {"text",    "text without case", "whole number", "date and time",
                                                      "none",    "decimal number",    "time of day"};

sortable_list list_of(const std::vector<list_test::random_row>& rows, std::uint8_t type) {
  sortable_list list;
  list.sorting().set_locale(list_test::random_list_rows::german_context().locale);
  list.sorting().set_reference_time(QStringLiteral("22:00"));
  list.insert_column(0, QStringLiteral("Text"), 0);
  for (const list_test::random_row& row : rows)
    list.set_text(list.insert_row(list.row_count(), QString()), 0, row.text);
  const std::uint8_t types[] = {type};
  list.sorting().set_column_types(types);
  list.sorting().enable_sorting(true);
  return list;
}

double sort_ms(sortable_list& list) {
  const auto begin = bench_clock::now();
  list.click_heading(0);
  return std::chrono::duration<double, std::milli>(bench_clock::now() - begin).count();
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int row_count = smoke ? 1000 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 100'000;
  const int runs = smoke ? 1 : 5;

  list_test::random_list_rows generator(42);
  bool too_slow = false;
  for (std::uint8_t type = 0; type < list_sort_type_count; ++type) {
    const std::vector<list_test::random_row> rows = generator.rows(static_cast<list_sort_type>(type), row_count);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      sortable_list list = list_of(rows, type);
      times.push_back(sort_ms(list));
    }
    std::ranges::sort(times);
    const double median = times[times.size() / 2];
    std::printf("sort type %d (%s), %d rows: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", type,
                type_names[type], row_count, median, times.front(), times.back());
    too_slow = too_slow || median >= limit_ms;
  }
  if (smoke)
    return 0;
  if (too_slow) {
    std::printf("FAILED: a sort took %.0f ms or more\n", limit_ms);
    return 1;
  }
  return 0;
}
