#pragma once
// The Qt item model over a sortable_list: it answers the views from the list and makes every
// change through itself, so the views hear of it. Check boxes are the first column's check
// state; a row's colour is its background or its text colour, as the colour mode says.

#include "common/controls/sortable_list.h"

#include <QAbstractTableModel>

class sortable_list_model : public QAbstractTableModel {
  Q_OBJECT

public:
  // How rows' own colours are drawn: not at all (system colours), as background, as text.
  enum color_mode : int { system_colors = 0, row_background = 1, row_text = 2 };

  explicit sortable_list_model(QObject* parent = nullptr);

  const sortable_list& list() const { return m_list; }
  /// Sorting settings; they change no row.
  list_sorting& sorting() { return m_list.sorting(); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  /// Takes the first column's check state (a click on a check box).
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The changes of sortable_list, announced to the views.
  int insert_column(int place, const QString& heading, int format);
  bool delete_column(int place);
  bool move_column(int from, int to);
  int insert_row(int index, const QString& text);
  bool delete_row(int row);
  void delete_all_rows();
  bool set_text(int row, int key, const QString& text);
  bool set_item_data(int row, std::intptr_t data);
  bool set_check(int row, sortable_list::check_state state);
  bool set_color(int row, zov::gui::ColorRef color);
  /// A mode outside the three is ignored; answers the previous mode.
  color_mode set_color_mode(int mode);
  bool click_heading(int place);

private:
  void notify_row(int row);

  sortable_list m_list;
  color_mode m_color_mode = system_colors;
};
