#pragma once
// c_print_sheet: one page of the parameter-list printout, as text: a title, the columns
// (titles, alignments and the widths the views keep on the screen) and the rows, one text per
// column. A cell that reads exactly shaded_cell prints as a shaded empty cell. A sheet holds
// any number of rows until it is paginated; then each sheet is one printed page.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The text of a cell that prints shaded and empty.
inline constexpr char shaded_cell[] = "---";

// How many rows a printed page holds, whatever the paper and the fonts.
inline constexpr std::size_t rows_per_printed_page = 68;

// The alignment of a column's texts.
enum class print_align : int32_t { left = 0, right = 1, center = 2 };

struct c_print_column {
  std::string title;
  print_align align = print_align::left;
  int32_t width = 0; // as the view stores it (pixels); only the proportions count
};

struct c_print_sheet {
  std::string title;    // the header's second line and the footer's start
  std::string subtitle; // follows the title in the footer
  std::vector<c_print_column> columns;
  std::vector<std::vector<std::string>> rows; // each exactly one text per column

  /// Appends a row, cut or filled with empty texts to the column count.
  void add_row(std::vector<std::string> cells);
  /// Appends a row of shaded cells.
  void add_shaded_row();
};

// How many rows of a sheet fit on the printed page (at least 1 is taken).
using page_rows_fit = std::function<std::size_t(const c_print_sheet&)>;

/// Splits every sheet into pages of at most rows_per_printed_page rows, fewer when rows_fit
/// (when given) says that fewer fit; in order, each further page repeating the title,
/// subtitle and columns.
void paginate(std::vector<c_print_sheet>& sheets, const page_rows_fit& rows_fit = {});

/// The x positions of the column edges across width: column count + 1 positions from 0 to
/// width, the columns keeping the proportions of their widths. Negative widths count as 0.
/// None when every width is 0 (or there are no columns): such a sheet has no layout.
std::optional<std::vector<int>> layout_columns(const std::vector<c_print_column>& columns, int width);
