/*
 * Builds printout sheets as text, splits them into pages and scales column widths to the page.
 * Rows always match the column count when added through the two add methods, so columns are set
 * first.
 */
#include "plugin/core/c_print_sheet.h"

#include <algorithm>
#include <iterator>

void c_print_sheet::add_row(std::vector<std::string> cells) {
  cells.resize(columns.size());
  rows.push_back(std::move(cells));
}

void c_print_sheet::add_shaded_row() { rows.emplace_back(columns.size(), std::string(shaded_cell)); }

void paginate(std::vector<c_print_sheet>& sheets, const page_rows_fit& rows_fit) {
  std::vector<c_print_sheet> pages;
  for (c_print_sheet& sheet : sheets) {
    // At least 1, since with 0 rows a page the loop below would never advance.
    const std::size_t page_rows =
        rows_fit ? std::clamp<std::size_t>(rows_fit(sheet), 1, rows_per_printed_page) : rows_per_printed_page;
    auto first = sheet.rows.begin();
    // Runs once even without rows, so an empty sheet still gives one page.
    do {
      const auto last = first + std::min<std::ptrdiff_t>(std::distance(first, sheet.rows.end()),
                                                         static_cast<std::ptrdiff_t>(page_rows));
      c_print_sheet page{sheet.title, sheet.subtitle, sheet.columns, {}};
      page.rows.assign(std::make_move_iterator(first), std::make_move_iterator(last));
      pages.push_back(std::move(page));
      first = last;
    } while (first != sheet.rows.end());
  }
  sheets = std::move(pages);
}

std::optional<std::vector<int>> layout_columns(const std::vector<c_print_column>& columns, int width) {
  std::vector<int64_t> sums{0};
  for (const c_print_column& column : columns)
    sums.push_back(sums.back() + std::max<int32_t>(column.width, 0));
  if (sums.back() == 0)
    return std::nullopt;
  // Widths 100 and 300 across 200: sums 0, 100, 400, factor 0.5, edges 0, 50, 200.
  const double factor = static_cast<double>(width) / static_cast<double>(sums.back());
  std::vector<int> edges;
  for (int64_t sum : sums)
    edges.push_back(static_cast<int>(static_cast<double>(sum) * factor));
  return edges;
}
