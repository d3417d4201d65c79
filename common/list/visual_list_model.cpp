/*
 * Keeps a list's columns and rows in memory and serves them to Qt views as a flat table. Each row
 * owns a cell vector that may be shorter than the column list: a new row holds just its label,
 * writing a later cell extends it, and reading a missing one gives an empty text. Changes to the
 * number of rows or columns run between Qt's begin and end calls so that attached views stay in
 * step, while changed texts and pictures are announced through dataChanged. A separator is an
 * ordinary row recognised by its text in column 0.
 */
#include "common/list/visual_list_model.h"

#include "common/list/list_item.h"
#include "platform/gui/qt_convert.h"

#include <algorithm>

TVisualListModel::TVisualListModel(QObject* parent) : QAbstractTableModel(parent) {}

// A valid parent is a cell, and cells have no children in a flat table.
int TVisualListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TVisualListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TVisualListModel::data(const QModelIndex& index, int role) const {
  if (!has_cell(index.row(), index.column()))
    return {};
  if (role == Qt::DisplayRole)
    return text(index.row(), index.column());
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(zov::gui::column_alignment(format(index.column())));
  // Pictures belong to column 0 of ordinary rows; -1 stands for no picture and ends the lookup
  // below, as does an index past the image list.
  const int shown = index.column() == 0 && !is_separator(index.row()) ? image(index.row()) : -1;
  if (shown < 0 || shown >= m_images.size())
    return {};
  if (role == Qt::DecorationRole)
    return m_images[shown];
  // The meanings may be fewer than the images; a picture beyond them has no description.
  if (role == Qt::AccessibleDescriptionRole && shown < m_meanings.size())
    return m_meanings[shown];
  return {};
}

// Only column 0 is announced, since data() gives pictures nowhere else. The check avoids building
// invalid indexes for an empty table.
void TVisualListModel::set_images(const QList<QIcon>& images, const QStringList& meanings) {
  m_images = images;
  m_meanings = meanings;
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole, Qt::AccessibleDescriptionRole});
}

QVariant TVisualListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
    return {};
  if (role == Qt::DisplayRole)
    return heading(section);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(zov::gui::column_alignment(format(section)));
  return {};
}

// A separator is neither enabled nor selectable, which keeps views from selecting it.
Qt::ItemFlags TVisualListModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || is_separator(index.row()))
    return Qt::ItemNeverHasChildren;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

int TVisualListModel::insert_column(int column, const QString& heading, int format) {
  if (column < 0)
    return -1;
  // Clamped before beginInsertColumns, which must be told the final position.
  column = std::min(column, columnCount());
  beginInsertColumns({}, column, column);
  m_columns.insert(m_columns.begin() + column, Column{heading, format});
  // Only rows with cells at or after the new position shift. Inserting at 1 moves the second cell
  // of a two-cell row to column 2; a row with one cell stays as it is and reads empty there.
  for (Row& row : m_rows)
    if (static_cast<int>(row.cells.size()) > column)
      row.cells.insert(row.cells.begin() + column, QString());
  endInsertColumns();
  return column;
}

bool TVisualListModel::remove_column(int column) {
  if (column < 0 || column >= columnCount())
    return false;
  beginRemoveColumns({}, column, column);
  m_columns.erase(m_columns.begin() + column);
  for (Row& row : m_rows)
    if (static_cast<int>(row.cells.size()) > column)
      row.cells.erase(row.cells.begin() + column);
  endRemoveColumns();
  return true;
}

QString TVisualListModel::heading(int column) const {
  return column >= 0 && column < columnCount() ? m_columns[column].heading : QString();
}

int TVisualListModel::format(int column) const {
  return column >= 0 && column < columnCount() ? m_columns[column].format : LVCFMT_LEFT;
}

// A negative index inserts at the top and one past the end appends, so the caller must use the
// returned index, not the one it passed.
int TVisualListModel::insert_row(int row, const QString& text) {
  row = std::clamp(row, 0, rowCount());
  beginInsertRows({}, row, row);
  Row added;
  added.cells.push_back(text);
  m_rows.insert(m_rows.begin() + row, std::move(added));
  endInsertRows();
  return row;
}

bool TVisualListModel::remove_row(int row) {
  if (!has_row(row))
    return false;
  beginRemoveRows({}, row, row);
  m_rows.erase(m_rows.begin() + row);
  endRemoveRows();
  return true;
}

// A model reset makes views drop their selection and current row; the columns stay.
void TVisualListModel::clear_rows() {
  beginResetModel();
  m_rows.clear();
  endResetModel();
}

bool TVisualListModel::has_row(int row) const {
  return row >= 0 && row < rowCount();
}

bool TVisualListModel::has_cell(int row, int column) const {
  // Column 0 exists in a list without columns, as the row's label.
  return has_row(row) && column >= 0 && (column == 0 || column < columnCount());
}

// Judged by text alone, so set_text on column 0 can turn a row into a separator or back.
bool TVisualListModel::is_separator(int row) const {
  const QString label = text(row, 0);
  return label == QLatin1String(single_separator_text) || label == QLatin1String(double_separator_text);
}

QString TVisualListModel::text(int row, int column) const {
  if (!has_cell(row, column))
    return {};
  const std::vector<QString>& cells = m_rows[row].cells;
  return column < static_cast<int>(cells.size()) ? cells[column] : QString();
}

bool TVisualListModel::set_text(int row, int column, const QString& text) {
  if (!has_cell(row, column))
    return false;
  std::vector<QString>& cells = m_rows[row].cells;
  // Fills the gap with empty texts: setting column 3 of a row that holds just its label makes four
  // cells, with 1 and 2 empty.
  if (column >= static_cast<int>(cells.size()))
    cells.resize(column + 1);
  cells[column] = text;
  notify_row_changed(row);
  return true;
}

std::intptr_t TVisualListModel::item_data(int row) const {
  return has_row(row) ? m_rows[row].data : 0;
}

// Sends no dataChanged, as data() does not expose this value to views.
bool TVisualListModel::set_item_data(int row, std::intptr_t data) {
  if (!has_row(row))
    return false;
  m_rows[row].data = data;
  return true;
}

// A missing row gives 0, which is also the first picture's index; callers that must tell them
// apart check the row first.
int TVisualListModel::image(int row) const {
  return has_row(row) ? m_rows[row].image : 0;
}

bool TVisualListModel::set_image(int row, int image) {
  if (!has_row(row))
    return false;
  m_rows[row].image = image;
  notify_row_changed(row);
  return true;
}

unsigned TVisualListModel::state_image(int row) const {
  return has_row(row) ? m_rows[row].state_image : 0;
}

bool TVisualListModel::set_state_image(int row, unsigned image) {
  if (!has_row(row))
    return false;
  // Keeps the low four bits: 0x12 is stored as 2.
  m_rows[row].state_image = image & 0xF;
  notify_row_changed(row);
  return true;
}

// Announces the whole row, whichever part changed. Callers have checked the row; without columns
// there is no valid index to announce.
void TVisualListModel::notify_row_changed(int row) {
  if (columnCount() > 0)
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
