#pragma once
// c_list_ctrl: a report list whose rows sort by a click on a column heading, each column by
// its own sort type (list_sort.h); whose columns the user can reorder by dragging their
// headings, while callers keep addressing cells by column key; with check boxes, per-row
// colours and three kinds of selection highlight. The rows live in a sortable_list behind a
// sortable_list_model; this widget only shows them and turns clicks and drags into changes.
// Its accessible name is the owner's to set (setAccessibleName).

#include "common/controls/sortable_list_model.h"

#include <QString>
#include <QTreeView>

#include <cstdint>
#include <span>

class c_list_ctrl : public QTreeView {
  Q_OBJECT

public:
  // What a selected row's highlight covers.
  enum highlight_type : int { highlight_first_column = 0, highlight_all_columns = 1, highlight_whole_row = 2 };

  explicit c_list_ctrl(QWidget* parent = nullptr);

  sortable_list_model& rows() { return *m_model; }
  const sortable_list& list() const { return m_model->list(); }

  // ---- Columns (places) ----
  /// Answers the column's place, or -1. A negative width leaves the default width.
  int InsertColumn(int place, const QString& heading, int format = 0, int width = -1);
  bool DeleteColumn(int place);
  int GetColumnCount() const { return list().column_count(); }
  /// The place of the column with the key, or -1.
  int find_column(int key) const { return list().find_column(key); }
  /// Moves the column at place from before the column now at place to, with its heading,
  /// format, width, key and cells; what a dragged heading does.
  bool move_column(int from, int to);
  /// Lets the user drag headings to reorder columns; answers the previous setting.
  bool enable_column_drag(bool on);

  // ---- Rows ----
  int GetItemCount() const { return list().row_count(); }
  int InsertItem(int index, const QString& text);
  bool DeleteItem(int row);
  bool DeleteAllItems();
  /// Sets the cell of the column with the key.
  bool SetItemText(int row, int key, const QString& text);
  /// The text of the cell of the column at place.
  QString GetItemText(int row, int place) const { return list().text(row, place); }
  bool SetItemData(int row, std::intptr_t data) { return m_model->set_item_data(row, data); }
  std::intptr_t GetItemData(int row) const { return list().item_data(row); }
  /// Gives the row a check box (off or on).
  bool SetCheck(int row, bool checked);
  /// -1 without a check box, else 0 or 1.
  int GetCheck(int row) const;
  bool set_row_color(int row, zov::gui::ColorRef color) { return m_model->set_color(row, color); }
  /// 0 rows in the system's colours, 1 each row's colour is its background, 2 its text
  /// colour; another mode is ignored. Answers the previous mode.
  int set_color_mode(int mode) { return m_model->set_color_mode(mode); }

  // ---- Highlight ----
  /// A type above 2 (or below 0) is ignored and the current one answered; otherwise answers
  /// the previous type.
  int set_highlight_type(int type);
  highlight_type get_highlight_type() const { return m_highlight; }

  // ---- Sorting ----
  /// Answers the previous setting.
  bool enable_sorting(bool on) { return m_model->sorting().enable_sorting(on); }
  /// One type (0 to 6) per column key; any other type drops them all and answers false.
  bool set_column_types(std::span<const std::uint8_t> types) { return m_model->sorting().set_column_types(types); }
  /// The reference of time-of-day columns; 0 for an unreadable text, which keeps the old one.
  int set_reference_time(const QString& text) { return m_model->sorting().set_reference_time(text) ? 1 : 0; }
  /// What a click on the heading of the column at place does.
  bool sort_by_heading(int place);
  int sort_column() const { return list().sort_column(); }
  bool sort_ascending() const { return list().sort_ascending(); }

protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  void on_section_moved(int from, int to);
  void show_sort_indicator();

  sortable_list_model* m_model;
  highlight_type m_highlight = highlight_first_column;
  bool m_undoing_header_move = false;
};
