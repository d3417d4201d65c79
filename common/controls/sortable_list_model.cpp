/*
 * Answers Qt's views from m_list and wraps each change in the signals that views rely on. Reads
 * come in through data, headerData and flags; a click on a check box enters through setData and
 * ends in set_check, the path the program's own calls take. Inserts, removals and moves are
 * announced before the list is touched, while a change within one row is made first and announced
 * by notify_row only if the list took it. Sorting reorders whole rows, so click_heading also
 * carries the persistent indexes over.
 */
#include "common/controls/sortable_list_model.h"

#include "platform/gui/qt_convert.h"

#include <algorithm>
#include <utility>

sortable_list_model::sortable_list_model(QObject* parent) : QAbstractTableModel(parent) {}

int sortable_list_model::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells have no children in a table; only the invalid root index
  // has rows.
  return parent.isValid() ? 0 : m_list.row_count();
}

int sortable_list_model::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_list.column_count();
}

QVariant sortable_list_model::data(const QModelIndex& index, int role) const {
  if (!index.isValid())
    return {};
  const int row = index.row();
  switch (role) {
  case Qt::DisplayRole:
    return m_list.text(row, index.column());
  case Qt::TextAlignmentRole:
    return QVariant::fromValue(zov::gui::column_alignment(m_list.format(index.column())));
  case Qt::CheckStateRole:
    // A row without a box gets an empty value, which differs from Unchecked: the view then draws
    // no box at all.
    if (index.column() != 0 || m_list.check(row) == sortable_list::no_check)
      return {};
    return m_list.check(row) == sortable_list::checked ? Qt::Checked : Qt::Unchecked;
  case Qt::BackgroundRole:
  case Qt::ForegroundRole: {
    const std::optional<zov::gui::ColorRef> color = m_list.color(row);
    const color_mode wanted = role == Qt::BackgroundRole ? row_background : row_text;
    // One stored colour serves two roles, and the mode picks which role gets it. With
    // row_background a ForegroundRole request comes back empty, so the text keeps the view's own
    // colour.
    if (!color || m_color_mode != wanted)
      return {};
    return zov::gui::to_qcolor(*color);
  }
  default:
    return {};
  }
}

bool sortable_list_model::setData(const QModelIndex& index, const QVariant& value, int role) {
  // A row marked no_check refuses the change, so a view can toggle a box but never create one.
  if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole ||
      m_list.check(index.row()) == sortable_list::no_check)
    return false;
  const bool on = value.value<Qt::CheckState>() == Qt::Checked;
  return set_check(index.row(), on ? sortable_list::checked : sortable_list::unchecked);
}

QVariant sortable_list_model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= m_list.column_count())
    return {};
  if (role == Qt::DisplayRole)
    return m_list.heading(section);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(zov::gui::column_alignment(m_list.format(section)));
  return {};
}

Qt::ItemFlags sortable_list_model::flags(const QModelIndex& index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == 0 && m_list.check(index.row()) != sortable_list::no_check)
    flags |= Qt::ItemIsUserCheckable;
  return flags;
}

int sortable_list_model::insert_column(int place, const QString& heading, int format) {
  if (place < 0)
    return -1;
  // A place past the end is clamped before it is announced: with 3 columns, place 9 becomes 3, and
  // the views and the list get the same number.
  const int at = std::min(place, m_list.column_count());
  beginInsertColumns({}, at, at);
  m_list.insert_column(at, heading, format);
  endInsertColumns();
  return at;
}

bool sortable_list_model::delete_column(int place) {
  if (place < 0 || place >= m_list.column_count())
    return false;
  beginRemoveColumns({}, place, place);
  m_list.delete_column(place);
  endRemoveColumns();
  return true;
}

bool sortable_list_model::move_column(int from, int to) {
  // The target counts places before the move and means "in front of", so it may equal the column
  // count: with 3 columns, 0 to 3 puts the first one last. Qt refuses from and from + 1 as
  // targets, and after a refusal endMoveColumns must not run.
  if (from < 0 || from >= m_list.column_count() || to < 0 || to > m_list.column_count() ||
      !beginMoveColumns({}, from, from, {}, to))
    return false;
  m_list.move_column(from, to);
  endMoveColumns();
  return true;
}

int sortable_list_model::insert_row(int index, const QString& text) {
  if (index < 0)
    return -1;
  const int at = std::min(index, m_list.row_count());
  beginInsertRows({}, at, at);
  m_list.insert_row(at, text);
  endInsertRows();
  return at;
}

bool sortable_list_model::delete_row(int row) {
  if (row < 0 || row >= m_list.row_count())
    return false;
  beginRemoveRows({}, row, row);
  m_list.delete_row(row);
  endRemoveRows();
  return true;
}

void sortable_list_model::delete_all_rows() {
  beginResetModel();
  m_list.delete_all_rows();
  endResetModel();
}

bool sortable_list_model::set_text(int row, int key, const QString& text) {
  if (!m_list.set_text(row, key, text))
    return false;
  notify_row(row);
  return true;
}

// No signal is needed here, since data() hands the item data out under no role.
bool sortable_list_model::set_item_data(int row, std::intptr_t data) { return m_list.set_item_data(row, data); }

bool sortable_list_model::set_check(int row, sortable_list::check_state state) {
  if (!m_list.set_check(row, state))
    return false;
  notify_row(row);
  return true;
}

bool sortable_list_model::set_color(int row, zov::gui::ColorRef color) {
  if (!m_list.set_color(row, color))
    return false;
  notify_row(row);
  return true;
}

sortable_list_model::color_mode sortable_list_model::set_color_mode(int mode) {
  if (mode < system_colors || mode > row_text)
    return m_color_mode;
  const color_mode previous = std::exchange(m_color_mode, static_cast<color_mode>(mode));
  // An empty table has no last cell to name in the signal, so the mode changes silently.
  if (m_list.row_count() > 0 && m_list.column_count() > 0)
    emit dataChanged(index(0, 0), index(m_list.row_count() - 1, m_list.column_count() - 1));
  return previous;
}

// Persistent indexes (selection, current row) follow their rows to the sorted places.
bool sortable_list_model::click_heading(int place) {
  if (!m_list.column_type(place) || !m_list.sorting().enabled())
    return false;
  // Everything that can refuse is tested above, because this signal must be paired with
  // layoutChanged. It has to precede the sort, as views save their state as persistent indexes
  // when they hear it.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> order;
  m_list.click_heading(place, &order);
  // order names the old row now standing at each place; this turns it round into the new place of
  // each old row. An order of {2, 0, 1} gives {1, 2, 0}: old row 2 is now at 0.
  std::vector<int> new_place(order.size());
  for (std::size_t at = 0; at < order.size(); ++at)
    new_place[order[at]] = int(at);
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& old : before)
    after.append(index(new_place[old.row()], old.column()));
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  return true;
}

// The whole row is announced because set_text gets a column key, which after a move need not be
// the column's place.
void sortable_list_model::notify_row(int row) {
  if (m_list.column_count() > 0)
    emit dataChanged(index(row, 0), index(row, m_list.column_count() - 1));
}
