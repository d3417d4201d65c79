/*
 * Turns heading clicks, column drags and row calls into changes of the model, then brings the
 * header back in line with it. The header never keeps an order of its own: a drag is reversed
 * there and repeated in the model, so a place means the same column in both. Column changes and
 * sorts end in show_sort_indicator, because the sorted column may have a new place. Selection is
 * painted in two parts, by the delegate for the cells and by drawRow for the strip to their right.
 */
#include "common/controls/c_list_ctrl.h"

#include "platform/gui/qt_convert.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>
#include <vector>

namespace {

// With the first-column highlight, only the first column's cells show the selection.
class highlight_delegate : public QStyledItemDelegate {
public:
  // Takes a function instead of a value, so each paint sees the highlight type then in force.
  highlight_delegate(std::function<bool()> first_column_only, QObject* parent)
      : QStyledItemDelegate(parent), m_first_column_only(std::move(first_column_only)) {}

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Changes only the option used for this paint; the row stays selected in the selection model.
    if (index.column() != 0 && m_first_column_only())
      option->state &= ~QStyle::State_Selected;
  }

private:
  std::function<bool()> m_first_column_only;
};

} // namespace

c_list_ctrl::c_list_ctrl(QWidget* parent) : QTreeView(parent), m_model(new sortable_list_model(this)) {
  setModel(m_model);
  setItemDelegate(new highlight_delegate([this] { return m_highlight == highlight_first_column; }, this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(0);
  setUniformRowHeights(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setStretchLastSection(false);
  header()->setSectionsClickable(true);
  header()->setSectionsMovable(false);
  // QTreeView pins its first section by default; without this, the first column could not be
  // dragged once dragging is enabled.
  header()->setFirstSectionMovable(true);
  connect(header(), &QHeaderView::sectionClicked, this, &c_list_ctrl::sort_by_heading);
  connect(header(), &QHeaderView::sectionMoved, this,
          [this](int, int from, int to) { on_section_moved(from, to); });
}

// ---- Columns ----

int c_list_ctrl::InsertColumn(int place, const QString& heading, int format, int width) {
  const int at = m_model->insert_column(place, heading, format);
  // Uses the place the model answered, not the one asked for, and skips a refused column.
  if (at >= 0 && width >= 0)
    header()->resizeSection(at, width);
  show_sort_indicator();
  return at;
}

bool c_list_ctrl::DeleteColumn(int place) {
  const bool deleted = m_model->delete_column(place);
  show_sort_indicator();
  return deleted;
}

bool c_list_ctrl::move_column(int from, int to) {
  const int count = GetColumnCount();
  std::vector<int> widths;
  // Widths live in the header by place and do not travel with the model's columns, so they are
  // noted before the move.
  for (int place = 0; place < count; ++place)
    widths.push_back(header()->sectionSize(place));
  if (!m_model->move_column(from, to))
    return false;
  const std::vector<int> places = sortable_list::moved_places(count, from, to);
  // places[place] is the former place of the column now at place. Moving the first of three
  // columns to the end gives 1, 2, 0, so widths 50, 80, 120 become 80, 120, 50.
  for (int place = 0; place < count; ++place)
    header()->resizeSection(place, widths[places[place]]);
  show_sort_indicator();
  return true;
}

bool c_list_ctrl::enable_column_drag(bool on) {
  const bool previous = header()->sectionsMovable();
  header()->setSectionsMovable(on);
  return previous;
}

// The header moved only its own section; the move is undone there and made in the rows, so
// a column's place stays the place of its cells.
void c_list_ctrl::on_section_moved(int from, int to) {
  // Undoing the move below makes the header emit sectionMoved again; the flag keeps that second
  // signal from being taken for a drag.
  if (m_undoing_header_move)
    return;
  m_undoing_header_move = true;
  header()->moveSection(to, from);
  m_undoing_header_move = false;
  // The header reports the final place, while move_column wants the column to insert before,
  // counted before the move. A drag from 0 to 2 therefore passes 3; one from 2 to 0 passes 0.
  move_column(from, to > from ? to + 1 : to);
}

// ---- Rows ----

int c_list_ctrl::InsertItem(int index, const QString& text) { return m_model->insert_row(index, text); }

bool c_list_ctrl::DeleteItem(int row) { return m_model->delete_row(row); }

bool c_list_ctrl::DeleteAllItems() {
  m_model->delete_all_rows();
  return true;
}

bool c_list_ctrl::SetItemText(int row, int key, const QString& text) { return m_model->set_text(row, key, text); }

bool c_list_ctrl::SetCheck(int row, bool checked) {
  return m_model->set_check(row, checked ? sortable_list::checked : sortable_list::unchecked);
}

int c_list_ctrl::GetCheck(int row) const {
  const sortable_list::check_state state = list().check(row);
  return state == sortable_list::no_check ? -1 : state == sortable_list::checked ? 1 : 0;
}

// ---- Highlight ----

int c_list_ctrl::set_highlight_type(int type) {
  if (type < highlight_first_column || type > highlight_whole_row)
    return m_highlight;
  const highlight_type previous = std::exchange(m_highlight, static_cast<highlight_type>(type));
  // The delegate and drawRow read the type while painting, so a repaint is all a change needs.
  viewport()->update();
  return previous;
}

// Beside the columns' cells: the whole-row highlight, and a row's background colour, reach
// the right edge of the list.
void c_list_ctrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QTreeView::drawRow(painter, option, index);
  // The right edge of the last column in viewport coordinates: columns 500 wide, scrolled by 120,
  // end at 380, leaving 220 of a viewport 600 wide.
  const int end = header()->length() - header()->offset();
  const QRect rest(end, option.rect.top(), viewport()->width() - end, option.rect.height());
  if (rest.width() <= 0)
    return;
  // The highlight wins over the row's colour here. With the other two highlight types, a selected
  // row's strip still shows its background colour.
  if (m_highlight == highlight_whole_row && selectionModel()->isRowSelected(index.row(), index.parent())) {
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->fillRect(rest, option.palette.brush(group, QPalette::Highlight));
  } else if (const QVariant background = index.data(Qt::BackgroundRole); background.isValid()) {
    painter->fillRect(rest, background.value<QColor>());
  }
}

// ---- Sorting ----

bool c_list_ctrl::sort_by_heading(int place) {
  const bool sorted = m_model->click_heading(place);
  show_sort_indicator();
  return sorted;
}

// The header's arrow shows the column sorted last and its direction, also after the header
// turned it on a click that sorted nothing.
void c_list_ctrl::show_sort_indicator() {
  const int place = sort_column();
  header()->setSortIndicatorShown(place >= 0);
  // Setting the arrow does not sort, since this class leaves QTreeView's own sorting off. With no
  // sorted column there is no place to set.
  if (place >= 0)
    header()->setSortIndicator(place, sort_ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}
