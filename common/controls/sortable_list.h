#pragma once
// The rows and columns behind the sortable list control c_list_ctrl, without a widget: cell
// texts by column place, each row's item data, colour and check box, the column-key map,
// column moves, and the sort that a click on a column heading starts.
//
// Column keys: a column's key is the place it was inserted at; inserting a column at place
// p raises every key from p on by one, deleting one lowers the keys above its own. Moving
// columns keeps the keys, so a caller that addresses cells by key still reaches the right
// cell after the user moved columns. Sort types belong to columns by key, so they move with
// their columns too.

#include "common/controls/list_sort.h"
#include "platform/gui/gdi_types.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// What sorting by a click on a column heading needs besides the rows: whether it is on,
// the sort types of the columns by key, and how dates and numbers are read.
class list_sorting {
public:
  /// Switches sorting on or off; answers the previous setting.
  bool enable_sorting(bool on);
  bool enabled() const { return m_enabled; }
  /// Every type must be below list_sort_type_count; otherwise every type is dropped and the
  /// answer is false.
  bool set_column_types(std::span<const std::uint8_t> types);
  /// The sort type of the column with the key; nothing when it has none.
  std::optional<list_sort_type> type_of(int key) const;
  /// The reference of time_of_day columns, read as a date and time in the locale; an
  /// unreadable text keeps the old reference and answers false.
  bool set_reference_time(const QString& text);
  std::optional<std::int64_t> reference_time() const { return m_context.reference; }
  /// The locale that dates, times and decimal points are read in (the default locale at
  /// construction).
  void set_locale(const QLocale& locale) { m_context.locale = locale; }
  const list_sort_context& context() const { return m_context; }

private:
  bool m_enabled = false;
  std::vector<list_sort_type> m_types; // by column key
  list_sort_context m_context;
};

class sortable_list {
public:
  // Check boxes of a row (its state image): none, off, on.
  enum check_state : int { no_check = 0, unchecked = 1, checked = 2 };

  // ---- Columns ----
  /// Inserts a column at place (clamped to the end) with an empty cell in every row; answers
  /// its place, or -1 for a negative place.
  int insert_column(int place, const QString& heading, int format);
  bool delete_column(int place);
  int column_count() const { return int(m_columns.size()); }
  QString heading(int place) const;
  int format(int place) const;
  /// The key of the column at place, or -1.
  int column_key(int place) const;
  /// The place of the column with the key, or -1.
  int find_column(int key) const;
  /// Moves the column at place from so that it stands before the column now at place to
  /// (to = column_count() puts it last), with its heading, format, key and every row's cell.
  /// Answers false, changing nothing, for places outside the list and for to = from or
  /// from + 1, which leave the column where it is.
  bool move_column(int from, int to);
  /// The places after a move: entry k is the place before the move of the column that now
  /// stands at place k.
  static std::vector<int> moved_places(int count, int from, int to);

  // ---- Rows ----
  int row_count() const { return int(m_rows.size()); }
  /// Inserts a row at index (clamped to the end) with text in its first column; answers its
  /// index, or -1 for a negative index.
  int insert_row(int index, const QString& text);
  bool delete_row(int row);
  void delete_all_rows() { m_rows.clear(); }
  /// The text of the cell in the column at place; empty outside the list.
  QString text(int row, int place) const;
  /// Sets the text of the cell in the column with the key (a key that no column has is taken
  /// as a place); false outside the list.
  bool set_text(int row, int key, const QString& text);
  std::intptr_t item_data(int row) const;
  bool set_item_data(int row, std::intptr_t data);
  check_state check(int row) const;
  bool set_check(int row, check_state state);
  /// The row's own colour; nothing when it has none (it is drawn in the system's colours).
  std::optional<zov::gui::ColorRef> color(int row) const;
  bool set_color(int row, zov::gui::ColorRef color);

  // ---- Sorting ----
  list_sorting& sorting() { return m_sorting; }
  const list_sorting& sorting() const { return m_sorting; }
  /// The sort type of the column at place; nothing when it has none.
  std::optional<list_sort_type> column_type(int place) const { return m_sorting.type_of(column_key(place)); }
  /// A click on the heading of the column at place: sorts ascending when it is another
  /// column than the last sorted one and in the other direction when it is the same. Only
  /// while sorting is on and for a column with a type; answers whether the rows were sorted.
  /// order receives the rows' old index at each new place.
  bool click_heading(int place, std::vector<int>* order = nullptr);
  /// The place of the column sorted last, or -1.
  int sort_column() const { return find_column(m_sort_key); }
  bool sort_ascending() const { return m_sort_ascending; }

private:
  struct column {
    QString heading;
    int format = 0;
  };
  struct row {
    std::vector<QString> cells; // by place
    std::intptr_t data = 0;
    check_state check = no_check;
    std::optional<zov::gui::ColorRef> color;
  };

  bool has_row(int r) const { return r >= 0 && r < row_count(); }
  bool has_column(int place) const { return place >= 0 && place < column_count(); }

  std::vector<column> m_columns;
  std::vector<int> m_keys; // the key of the column at each place
  std::vector<row> m_rows;
  list_sorting m_sorting;
  int m_sort_key = -1;
  bool m_sort_ascending = true;
};
