#pragma once
// The rows and columns behind a TVisualListCtrl: cell texts, item data, image and state
// image of each row, heading and alignment of each column. Separator rows (column-0 text
// "--------" or "========") are neither enabled nor selectable, so the view's keyboard
// and mouse selection pass over them. A row's image is the picture of the list's small images
// at its index: its first cell gives it as its decoration and what it tells ("active") as its
// accessible description, so assistive tools read the state a picture shows.

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TVisualListModel : public QAbstractTableModel {
  Q_OBJECT

public:
  static constexpr const char* single_separator_text = "--------";
  static constexpr const char* double_separator_text = "========";

  explicit TVisualListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Index of the new column (clamped to the end), or -1.
  int insert_column(int column, const QString& heading, int format);
  bool remove_column(int column);
  QString heading(int column) const;
  int format(int column) const;

  // Index of the new row: `row` clamped to the end.
  int insert_row(int row, const QString& text);
  bool remove_row(int row);
  void clear_rows();

  bool has_row(int row) const;
  bool has_cell(int row, int column) const;
  bool is_separator(int row) const;

  // Cells outside the list read as empty and refuse to be written.
  QString text(int row, int column) const;
  bool set_text(int row, int column, const QString& text);

  std::intptr_t item_data(int row) const;
  bool set_item_data(int row, std::intptr_t data);
  int image(int row) const;
  bool set_image(int row, int image);
  unsigned state_image(int row) const;
  bool set_state_image(int row, unsigned image);

  /// The small images rows show by index, and what each tells (empty: nothing to read).
  void set_images(const QList<QIcon>& images, const QStringList& meanings);
  const QList<QIcon>& images() const { return m_images; }

private:
  struct Row {
    std::vector<QString> cells;
    std::intptr_t data = 0;
    int image = 0;
    unsigned state_image = 0;
  };
  struct Column {
    QString heading;
    int format = 0;
  };

  void notify_row_changed(int row);

  std::vector<Row> m_rows;
  std::vector<Column> m_columns;
  QList<QIcon> m_images;
  QStringList m_meanings;
};
