/*
 * Shows rows of text in columns on top of a tree view, driven by calls and flags in the style of
 * the Windows list-view control. Texts, images and row data live in the model, selection and focus
 * in Qt's selection model, and row colours in two vectors kept here by row number. Inserted rows
 * pass through insert_row and state changes through SetItemState. A click on the row already
 * chosen opens a combo box over the cell, whose result comes back through OnEndLabelEdit. Hit
 * tests, tooltips and that box share row_geometry, which needs at least one column.
 */
#include "common/list/visual_list_ctrl.h"

#include "common/list/list_combo_base.h"
#include "common/list/visual_in_place_combo.h"
#include "common/list/visual_list_model.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/text_line_room.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QApplication>
#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr COLORREF black = 0x000000;
constexpr COLORREF white = 0xFFFFFF;
constexpr int min_auto_width = 10;
constexpr int min_in_place_width = 10;
constexpr int in_place_visible_choices = 7;
constexpr int min_row_height_with_icons = 17;

// Gives every row the list's row height.
class RowHeightDelegate : public QStyledItemDelegate {
public:
  RowHeightDelegate(std::function<int()> row_height, QObject* parent)
      : QStyledItemDelegate(parent), m_row_height(std::move(row_height)) {}

  // The height is asked for at each call and not stored, so a new font or image list counts from
  // the next layout on.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_row_height()};
  }

private:
  std::function<int()> m_row_height;
};

// '-' and '=' would reach the separators through the type-ahead search; Insert is the
// system's key code 45 and does nothing either.
bool is_blocked_key(int key) {
  return key == Qt::Key_Minus || key == Qt::Key_Equal || key == Qt::Key_Insert;
}

} // namespace

TVisualListCtrl::TVisualListCtrl(QWidget* parent, unsigned style)
    : QTreeView(parent), m_model(new TVisualListModel(this)), m_style(0) {
  setModel(m_model);
  // row_height is virtual and called only when a size is needed, so a derived class can give its
  // own height.
  setItemDelegate(new RowHeightDelegate([this] { return row_height(); }, this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(0);
  // The view then measures one row and uses the result for all, which holds because the delegate
  // gives every row the same height.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Scrolling by whole rows keeps a row's top edge at the top of the viewport. The horizontal bar
  // counts pixels instead, which ShowInPlaceList relies on when it adds a pixel distance to the
  // bar's value.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(false);
  // Otherwise the style's minimum section size would widen narrow columns and override a width of
  // 0.
  header()->setMinimumSectionSize(0);
  header()->setSectionResizeMode(QHeaderView::Interactive);
  ModifyStyle(0, style);

  // Scrolling by the scroll bars takes the focus, which closes an open in-place list.
  for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
    connect(bar, &QAbstractSlider::actionTriggered, this, [this] {
      if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    });
}

TVisualListCtrl::~TVisualListCtrl() {
  delete m_in_place; // before the list stops being a list
}

void TVisualListCtrl::ModifyStyle(unsigned remove, unsigned add) {
  // Bits are removed first and added second, so a bit named in both ends up set.
  m_style = (m_style & ~remove) | add;
  setSelectionMode((m_style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                             : QAbstractItemView::ExtendedSelection);
  setHeaderHidden((m_style & LVS_NOCOLUMNHEADER) != 0);
  viewport()->update();
}

// ---- Columns ------------------------------------------------------------------------

int TVisualListCtrl::InsertColumn(int column, const QString& heading, int format, int width) {
  const int index = m_model->insert_column(column, heading, format);
  // A negative width leaves the new column at the header's default width.
  if (index >= 0 && width >= 0)
    header()->resizeSection(index, width);
  return index;
}

bool TVisualListCtrl::DeleteColumn(int column) {
  return m_model->remove_column(column);
}

int TVisualListCtrl::GetColumnCount() const {
  return header()->count();
}

int TVisualListCtrl::GetColumnWidth(int column) const {
  return column >= 0 && column < GetColumnCount() ? header()->sectionSize(column) : 0;
}

bool TVisualListCtrl::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= GetColumnCount())
    return false;
  // Both special widths are negative numbers in the Windows API, so they must be handled before
  // the test that refuses negative widths.
  if (width == LVSCW_AUTOSIZE)
    width = content_width(column);
  else if (width == LVSCW_AUTOSIZE_USEHEADER)
    width = std::max(content_width(column), header()->sectionSizeHint(column));
  else if (width < 0)
    return false;
  header()->resizeSection(column, width);
  return true;
}

// A negative column means all columns; one past the end is ignored.
void TVisualListCtrl::AutoSizeColumns(int column) {
  if (column >= GetColumnCount())
    return;
  // Holds back painting while each column passes through its trial widths.
  SetRedraw(0);
  const int first = column < 0 ? 0 : column;
  const int last = column < 0 ? GetColumnCount() - 1 : column;
  for (int c = first; c <= last; ++c) {
    SetColumnWidth(c, LVSCW_AUTOSIZE);
    const int cells = GetColumnWidth(c);
    SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
    const int with_heading = GetColumnWidth(c);
    // The widest of the three wins: 30 for the cells and 45 with the heading give 45, while 4 and
    // 6 give the minimum of 10.
    SetColumnWidth(c, std::max({cells, with_heading, min_auto_width}));
  }
  SetRedraw(1);
  viewport()->update();
}

void TVisualListCtrl::size_last_column_to_fit(int scrollbar) {
  const int count = GetColumnCount();
  if (count == 0)
    return;
  // Measured on the whole widget, not the viewport, so the room for a scroll bar is taken off by
  // hand. With a width of 300, 100 in the columns before and a scroll bar, the last column gets
  // 300 - 100 - 25 = 175. With nothing left over it keeps its width.
  const int rest = width() - columns_width_before(count - 1) - (scrollbar ? 25 : 5);
  if (rest > 0)
    SetColumnWidth(count - 1, rest);
}

void TVisualListCtrl::max_size_your_last_column() {
  const int count = GetColumnCount();
  if (count == 0)
    return;
  const int rest = width() - columns_width_before(count - 1);
  // A rest of 6 gives a column of 1 pixel; with 5 or less the column is left alone. This comes to
  // the same widths as size_last_column_to_fit(0).
  if (rest >= 6)
    SetColumnWidth(count - 1, rest - 5);
}

// ---- Rows ---------------------------------------------------------------------------

int TVisualListCtrl::GetItemCount() const {
  return m_model->rowCount();
}

int TVisualListCtrl::insert_row(int index, const QString& text, COLORREF text_color, COLORREF bg_color) {
  if (index < 0)
    return -1;
  const int row = m_model->insert_row(index, text);
  // The colours go to the position the row really took, also when `index` lay past the end.
  if (row >= static_cast<int>(m_text_colors.size())) {
    // Only the size of m_text_colors is tested, so both vectors must grow together for the two
    // assignments below to stay in range.
    m_text_colors.resize(row + 1, 0);
    m_bg_colors.resize(row + 1, 0);
  }
  m_text_colors[row] = text_color;
  m_bg_colors[row] = bg_color;
  return row;
}

int TVisualListCtrl::InsertItem(const LVITEM* item) {
  // Only a record for column 0 can make a row; the other cells are filled afterwards through
  // SetItem or SetItemText.
  if (!item || item->iSubItem != 0)
    return -1;
  const QString text = (item->mask & LVIF_TEXT) && item->pszText ? QString::fromUtf8(item->pszText) : QString();
  const int row = insert_row(item->iItem, text, black, white);
  // Uses the returned row and not item->iItem, which may lie past the end: 7 in an empty list
  // becomes row 0.
  if (row >= 0)
    apply_item_fields(row, *item);
  return row;
}

int TVisualListCtrl::InsertItem(int index, const QString& text) {
  return insert_row(index, text, black, white);
}

int TVisualListCtrl::InsertItem(int index, const QString& text, int image) {
  // Unlike the other overloads, the background comes from the palette and not from fixed white.
  const int row = insert_row(index, text, black, zov::gui::to_colorref(palette().color(QPalette::Base)));
  if (row >= 0)
    m_model->set_image(row, image);
  return row;
}

bool TVisualListCtrl::DeleteItem(int row) {
  return m_model->remove_row(row);
}

// Closes the gap in both vectors: when row 1 goes, the colours of row 2 become those of row 1.
// Rows without recorded colours are ignored.
void TVisualListCtrl::erase_row_colors(int row) {
  for (std::vector<COLORREF>* colors : {&m_text_colors, &m_bg_colors})
    if (row >= 0 && row < static_cast<int>(colors->size()))
      colors->erase(colors->begin() + row);
}

bool TVisualListCtrl::DeleteAllItems() {
  m_text_colors.clear();
  m_bg_colors.clear();
  m_model->clear_rows();
  return true;
}

int TVisualListCtrl::InsertSeparator(int row, ESeparator kind) {
  // A separator is an ordinary row whose column-0 text is one of the two fixed strings. There is
  // no flag beside the text, so SetItemText can make or unmake one.
  switch (kind) {
  case SEPARATOR_SINGLE:
    return InsertItem(row, QString::fromLatin1(TVisualListModel::single_separator_text));
  case SEPARATOR_DOUBLE:
    return InsertItem(row, QString::fromLatin1(TVisualListModel::double_separator_text));
  }
  // Reached when a number that is no enumerator was cast to ESeparator.
  return -1;
}

int TVisualListCtrl::IsSeparator(int row) const {
  return m_model->is_separator(row) ? 1 : 0;
}

// Writes only the fields named in the mask. The text is left to the callers, because InsertItem
// needs it before the row exists.
void TVisualListCtrl::apply_item_fields(int row, const LVITEM& item) {
  if (item.mask & LVIF_IMAGE)
    m_model->set_image(row, item.iImage);
  if (item.mask & LVIF_PARAM)
    m_model->set_item_data(row, item.lParam);
  if (item.mask & LVIF_STATE)
    SetItemState(row, item.state, item.stateMask);
}

bool TVisualListCtrl::SetItem(const LVITEM* item) {
  // Checked before anything is written, so a record for a missing cell changes nothing.
  if (!item || !m_model->has_cell(item->iItem, item->iSubItem))
    return false;
  if ((item->mask & LVIF_TEXT) && !SetItemText(item->iItem, item->iSubItem, QString::fromUtf8(item->pszText)))
    return false;
  // Image, data and state belong to the row, so they are applied whatever sub-item the record
  // names.
  apply_item_fields(item->iItem, *item);
  return true;
}

bool TVisualListCtrl::SetItemText(int row, int column, const QString& text) {
  return m_model->set_text(row, column, text);
}

QString TVisualListCtrl::GetItemText(int row, int column) const {
  return m_model->text(row, column);
}

bool TVisualListCtrl::SetItemData(int row, std::intptr_t data) {
  return m_model->set_item_data(row, data);
}

std::intptr_t TVisualListCtrl::GetItemData(int row) const {
  return m_model->item_data(row);
}

// The mask names the bits to change and state gives their new values: state 0 with mask
// LVIS_SELECTED deselects the row and leaves focus and state image alone.
bool TVisualListCtrl::SetItemState(int row, unsigned state, unsigned mask) {
  if (!m_model->has_row(row))
    return false;
  const QModelIndex index = m_model->index(row, 0);
  if ((mask & LVIS_SELECTED) && !IsSeparator(row)) {
    // The selection model does not enforce the view's single-selection mode for direct calls, so
    // the earlier selection has to be cleared here.
    QItemSelectionModel::SelectionFlags select = (m_style & LVS_SINGLESEL) ? QItemSelectionModel::ClearAndSelect
                                                                            : QItemSelectionModel::Select;
    selectionModel()->select(index, ((state & LVIS_SELECTED) ? select : QItemSelectionModel::Deselect) |
                                        QItemSelectionModel::Rows);
  }
  // NoUpdate moves the focus without touching the selection. Clearing the bit acts only on the row
  // that has the focus, so another row cannot lose it by mistake.
  if (mask & LVIS_FOCUSED) {
    if (state & LVIS_FOCUSED)
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else if (current_row() == row)
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  if (mask & LVIS_STATEIMAGEMASK) {
    // The number of the state image sits above bit 11, so 0x2000 means image 2, and 0 means none.
    const unsigned image = (state & LVIS_STATEIMAGEMASK) >> 12;
    // Stays true once any row has had an image; from then on state_image_width reserves the space
    // in every row.
    m_has_state_images = m_has_state_images || image != 0;
    m_model->set_state_image(row, image);
  }
  return true;
}

unsigned TVisualListCtrl::GetItemState(int row, unsigned mask) const {
  if (!m_model->has_row(row))
    return 0;
  // The state is put together on each call from the model and the selection model, so there is no
  // second copy to keep in step.
  unsigned state = m_model->state_image(row) << 12;
  if (selectionModel()->isRowSelected(row, QModelIndex()))
    state |= LVIS_SELECTED;
  if (current_row() == row)
    state |= LVIS_FOCUSED;
  return state & mask;
}

void TVisualListCtrl::SetCurSel(int row) {
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int TVisualListCtrl::GetCurSel() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty())
    return -1;
  // selectedRows promises no order, so the topmost row is searched for: with rows 5 and 2 selected
  // the answer is 2.
  return std::min_element(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) {
           return a.row() < b.row();
         })->row();
}

bool TVisualListCtrl::EnsureVisible(int row, bool partial_ok) {
  if (!m_model->has_row(row) || GetColumnCount() == 0)
    return false;
  const QRect bounds = row_geometry(row).bounds;
  const QRect client = viewport()->rect();
  // In a viewport 50 pixels high, a row from 40 to 59 counts as shown when partial_ok is set;
  // otherwise the list scrolls to show it whole.
  const bool shown = partial_ok ? bounds.top() < client.bottom() + 1 && bounds.bottom() >= 0
                                : bounds.top() >= 0 && bounds.bottom() <= client.bottom();
  if (!shown)
    scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
  return true;
}

int TVisualListCtrl::GetTopIndex() const {
  // An empty list or one without columns gives -1, which becomes 0, so the result alone does not
  // prove that a row exists.
  return std::max(0, row_at_y(0));
}

int TVisualListCtrl::GetCountPerPage() const {
  // Counts whole rows only: 100 pixels with rows of 18 give 5, although part of a sixth can be
  // seen.
  return viewport()->height() / std::max(1, row_height());
}

void TVisualListCtrl::SetLVCheck(unsigned row, int checked) {
  // 0 becomes image 1 (unchecked) and 1 becomes image 2 (checked); -1 becomes 0 and removes the
  // box.
  SetItemState(static_cast<int>(row), static_cast<unsigned>(checked + 1) << 12, LVIS_STATEIMAGEMASK);
}

int TVisualListCtrl::GetLVCheck(unsigned row) const {
  // Bit 13 is the second bit of the image number, so image 1 (0x1000) reads as 0 and image 2
  // (0x2000) as 1.
  return (GetItemState(static_cast<int>(row), LVIS_STATEIMAGEMASK) >> 13) & 1;
}

void TVisualListCtrl::SetSmallImageList(const QList<QIcon>& images, const QStringList& meanings) {
  m_model->set_images(images, meanings);
  // Having images or not changes the row height, so the rows must be laid out again; a repaint
  // would not be enough.
  doItemsLayout();
}

// ---- Appearance ---------------------------------------------------------------------

TVisualListCtrl::EHighlight TVisualListCtrl::SetHighlightType(EHighlight type) {
  const EHighlight previous = m_highlight_type;
  // A cast number outside the enumerators is refused; the caller gets the type in force either
  // way.
  if (type < HIGHLIGHT_NORMAL || type > HIGHLIGHT_ROW)
    return previous;
  m_highlight_type = type;
  viewport()->update();
  return previous;
}

// Only stores the value and asks for no repaint, unlike SetHighlightType. The same goes for the
// foreground colour, the two grid switches and the colours of single rows, so a caller who wants
// the change seen at once must update the viewport.
void TVisualListCtrl::set_text_coloring(ETextColoring coloring) {
  m_text_coloring = coloring;
}

void TVisualListCtrl::SetForegroundColor(COLORREF color) {
  m_foreground_color = color;
}

void TVisualListCtrl::DrawVerticalGrid(int on) {
  m_vertical_grid = on;
}

void TVisualListCtrl::DrawHorizontalGrid(int on) {
  m_horizontal_grid = on;
}

void TVisualListCtrl::set_text_color(int row, COLORREF color) {
  if (row >= 0 && row < static_cast<int>(m_text_colors.size()))
    m_text_colors[row] = color;
}

void TVisualListCtrl::set_bg_color(int row, COLORREF color) {
  if (row >= 0 && row < static_cast<int>(m_bg_colors.size()))
    m_bg_colors[row] = color;
}

// Calls nest: each 0 needs a matching 1 before the list paints again. AutoSizeColumns uses the
// lock too, so it can run inside a caller's own lock without ending it.
void TVisualListCtrl::SetRedraw(int on) {
  if (!on) {
    // Tests the count before raising it, so only the outermost call switches updates off.
    if (m_redraw_lock++ <= 0)
      setUpdatesEnabled(false);
    return;
  }
  if (--m_redraw_lock <= 0) {
    // A surplus "on" takes the count to -1; without the reset, later pairs of calls would be out
    // of step.
    m_redraw_lock = 0;
    setUpdatesEnabled(true);
    viewport()->update();
  }
}

void TVisualListCtrl::RepaintSelectedItems() {
  const auto repaint_row = [this](int row) {
    const RowGeometry geometry = row_geometry(row);
    // Starts at the label, so the state image and icon to its left are not repainted, and runs to
    // the end of the last column.
    viewport()->update(QRect(QPoint(geometry.label.left(), geometry.bounds.top()), geometry.bounds.bottomRight()));
  };
  if (current_row() >= 0)
    repaint_row(current_row());
  if (!(m_style & LVS_SHOWSELALWAYS))
    for (const QModelIndex& index : selectionModel()->selectedRows())
      repaint_row(index.row());
}

// ---- Keyboard, mouse, focus ---------------------------------------------------------

void TVisualListCtrl::keyPressEvent(QKeyEvent* event) {
  if (is_blocked_key(event->key())) {
    // Accepted, so that the key does not travel on to the parent widget either.
    event->accept();
    return;
  }
  QTreeView::keyPressEvent(event);
}

void TVisualListCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // Must come before the base class sees the press, which would otherwise move focus and selection
  // for a click on a separator.
  if (IsSeparator(row_at_y(point.y()))) {
    event->accept();
    return;
  }
  // A click on the row that is already selected and focused edits the cell.
  const int row_before = current_row();
  // Has to be read before the base class handles the press, because that may select the clicked
  // row and make a first click look like a second one.
  const bool was_chosen = row_before >= 0 && selectionModel()->isRowSelected(row_before, QModelIndex());
  QTreeView::mousePressEvent(event);
  if (event->button() != Qt::LeftButton)
    return;
  int column = 0;
  const int row = HitTestEx(point, &column);
  if (row < 0)
    return;
  // If the press did not give the row the focus, it is chosen here. If it did, the cell opens only
  // when the same row was chosen beforehand, so one click chooses and the next one edits.
  if (!(GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED))
    SetCurSel(row);
  else if (was_chosen && row == row_before)
    open_choices(row, column);
}

void TVisualListCtrl::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  RepaintSelectedItems();
}

void TVisualListCtrl::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  // Focus that moves to a child, such as the in-place box, still counts as being in the list.
  if (!isAncestorOf(QApplication::focusWidget()))
    RepaintSelectedItems();
}

void TVisualListCtrl::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTreeView::selectionChanged(selected, deselected);
  // Highlights may reach beyond the last column; repaint the whole strip of each row.
  for (const QItemSelection* change : {&selected, &deselected})
    for (const QModelIndex& index : change->indexes())
      update_row_strip(index.row());
}

void TVisualListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  // An invalid index has row -1, which update_row_strip drops, so the first and last change of
  // focus need no special case.
  update_row_strip(previous.row());
  update_row_strip(current.row());
}

// ---- Cell choices -------------------------------------------------------------------

void TVisualListCtrl::set_combo_base(c_list_combo_base* provider) {
  m_combo_base = provider;
}

void TVisualListCtrl::open_choices(int row, int column) {
  if (!(m_style & LVS_EDITLABELS) || !m_combo_base)
    return;
  QStringList choices;
  int selection = 0;
  // The provider fills in the choices and the preselected one; when it returns false, the cell is
  // not opened.
  if (m_combo_base->get_choices(row, column, choices, selection))
    ShowInPlaceList(row, column, choices, selection);
}

int TVisualListCtrl::HitTestEx(const QPoint& point, int* column) const {
  if (column)
    *column = 0;
  const int top = GetTopIndex();
  // Goes one row past the whole ones to include a row cut off at the bottom: top row 3 with 5
  // whole rows gives rows 3 to 8. In an empty list last is -1 and the loop does not run.
  const int last = std::min(top + GetCountPerPage(), GetItemCount() - 1);
  for (int row = top; row <= last; ++row) {
    const QRect bounds = row_geometry(row).bounds;
    if (!bounds.contains(point))
      continue;
    int left = bounds.left();
    for (int c = 0; c < GetColumnCount(); ++c) {
      const int right = left + GetColumnWidth(c);
      // Both edges count, and the left column is tried first, so a point exactly on a border
      // belongs to the column on its left: with column 0 from 0 to 100, x = 100 gives column 0.
      if (point.x() >= left && point.x() <= right) {
        if (column)
          *column = c;
        return row;
      }
      left = right;
    }
  }
  return -1;
}

QComboBox* TVisualListCtrl::ShowInPlaceList(int row, int column, const QStringList& choices, int selection) {
  // Scrolls a hidden row into view first, as the box is placed by the row's position in the
  // viewport.
  if (!EnsureVisible(row, true))
    return nullptr;
  if (column < 0 || column >= GetColumnCount() || GetColumnWidth(column) < min_in_place_width)
    return nullptr;
  const int offset = columns_width_before(column);
  const QRect client = viewport()->rect();
  const int cell_left = row_geometry(row).bounds.left() + offset;
  // Brings the cell's left edge to the viewport's left edge as far as the bar's range allows: a
  // cell at -40 with the bar at 100 sets the bar to 60.
  if (cell_left < 0 || cell_left > client.right())
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + cell_left);
  const QRect bounds = row_geometry(row).bounds; // after scrolling

  const int left = bounds.left() + offset + 4;
  // For a column 80 pixels wide the box is 77 wide, or less where the viewport ends before the
  // cell does.
  const int right = std::min(left + GetColumnWidth(column) - 3, client.right() + 1);
  auto* combo = new TVisualInPlaceCombo(
      this, [this, row, column](const QString* text) { OnEndLabelEdit(row, column, text); }, choices, selection);
  combo->setGeometry(left, bounds.top(), std::max(0, right - left), bounds.height());
  combo->setMaxVisibleItems(in_place_visible_choices);
  combo->view()->setVerticalScrollBarPolicy(choices.size() > in_place_visible_choices ? Qt::ScrollBarAlwaysOn
                                                                                      : Qt::ScrollBarAlwaysOff);
  combo->view()->setMinimumWidth(GetColumnWidth(column));
  combo->show();
  // The box ends its edit when it loses the focus, so it must have had it first.
  combo->setFocus(Qt::OtherFocusReason);
  m_in_place = combo;
  return combo;
}

void TVisualListCtrl::OnEndLabelEdit(int row, int column, const QString* text) {
  // Null means cancelled: the cell keeps its text and the provider hears nothing.
  if (!text)
    return;
  // The cell may have gone while the edit was open (rows deleted or refilled).
  if (!SetItemText(row, column, *text))
    return;
  // Told only after the cell has taken the text, so a provider that reads the list finds the new
  // value.
  if (m_combo_base)
    m_combo_base->text_changed(row, column, *text);
}

bool TVisualListCtrl::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip)
    return QTreeView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  int column = -1;
  const int row = HitTestEx(help->pos(), &column);
  if (row < 0 || !IsCellTextCut(row, column)) {
    QToolTip::hideText();
    // Returning true keeps the event from the base class, which would show a tooltip of its own
    // from the model; ignoring it tells Qt that no tip was shown.
    event->ignore();
    return true;
  }
  // With the cell's text area given, Qt hides the tip once the mouse leaves that area.
  QToolTip::showText(help->globalPos(), GetItemText(row, column), viewport(), cell_text_rect(row, column));
  return true;
}

// As the cell is drawn (draw_cell_text).
bool TVisualListCtrl::IsCellTextCut(int row, int column) const {
  if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount() || IsSeparator(row))
    return false;
  const QString text = GetItemText(row, column);
  // elidedText gives the text back unchanged when it fits, so any difference means it was cut. The
  // width is held at 0 for columns narrower than their margins.
  return !text.isEmpty() &&
         fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, cell_text_rect(row, column).width())) != text;
}

// ---- Geometry -----------------------------------------------------------------------

int TVisualListCtrl::row_at_y(int y) const {
  if (GetColumnCount() == 0)
    return -1;
  // Takes x from the left edge of column 0, which is negative when the list is scrolled sideways,
  // so that the point always falls in a column and only y decides.
  return indexAt(QPoint(header()->sectionViewportPosition(0), y)).row();
}

int TVisualListCtrl::current_row() const {
  const QModelIndex current = selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

// A row holds its text with the marks of its capitals, a pixel above and below it for the faint
// edges of the letters, and a last pixel for the line between rows (draw_grid).
int TVisualListCtrl::row_height() const {
  const QFontMetrics metrics(font());
  // A line of 13 pixels without leading gives 1 + 13 + 0 + 1 + 1 = 16, raised to 17 when the list
  // has icons. A negative leading counts as 0, so it cannot cut the marks.
  const int height = 1 + zov::gui::line_height_with_marks(metrics) + std::max(0, metrics.leading()) + 1 + 1;
  return m_model->images().isEmpty() ? height : std::max(height, min_row_height_with_icons);
}

int TVisualListCtrl::text_offset() const {
  return 2 * fontMetrics().horizontalAdvance(QLatin1Char(' '));
}

int TVisualListCtrl::state_image_width() const {
  return m_has_state_images ? style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) : 0;
}

int TVisualListCtrl::small_icon_width() const {
  return m_model->images().isEmpty() ? 0 : small_icon_size;
}

TVisualListCtrl::RowGeometry TVisualListCtrl::row_geometry(int row) const {
  const QRect cell = visualRect(m_model->index(row, 0));
  // Scrolled 30 pixels to the right, the row starts at -30. All three rectangles share this
  // viewport origin, so they can be compared with mouse positions directly.
  const int left = -horizontalOffset();
  RowGeometry geometry;
  geometry.bounds = QRect(left, cell.top(), header()->length(), cell.height());
  geometry.icon = QRect(left + state_image_width(), cell.top(), small_icon_width(), cell.height());
  // QRect's right() is the last pixel inside, hence the 1. It also works without icons: a width of
  // 0 puts right() one before the left edge, and the label starts exactly there.
  const int label_left = geometry.icon.right() + 1;
  geometry.label = QRect(label_left, cell.top(), std::max(0, left + GetColumnWidth(0) - label_left), cell.height());
  return geometry;
}

QRect TVisualListCtrl::cell_text_rect(int row, int column) const {
  const RowGeometry geometry = row_geometry(row);
  const int offset = text_offset();
  // Column 0 has half the offset on its left and the whole on its right, the others the whole on
  // both sides. With spaces 4 pixels wide the offset is 8, which leaves 64 pixels for text in a
  // column of 80.
  if (column == 0)
    return geometry.label.adjusted(offset / 2, 0, -offset, 0);
  const QRect cell(geometry.bounds.left() + columns_width_before(column), geometry.bounds.top(),
                   GetColumnWidth(column), geometry.bounds.height());
  return cell.adjusted(offset, 0, -offset, 0);
}

int TVisualListCtrl::columns_width_before(int column) const {
  int sum = 0;
  // A column past the end gives the width of all columns.
  for (int c = 0; c < column && c < GetColumnCount(); ++c)
    sum += GetColumnWidth(c);
  return sum;
}

// The advance of a text is fractional; a column as wide as its rounded advance would cut it.
int TVisualListCtrl::content_width(int column) const {
  const QFontMetricsF metrics(font());
  const int offset = text_offset();
  // Must match the margins of cell_text_rect plus the images of column 0, or an auto-sized column
  // would cut its own widest text.
  const int margins = column == 0 ? state_image_width() + small_icon_width() + offset / 2 + offset : 2 * offset;
  qreal widest = 0;
  for (int row = 0; row < GetItemCount(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(GetItemText(row, column)));
  // An advance of 40.3 counts as 41, to which the margins are added. Without rows the result is 0,
  // and the heading or the caller's minimum decides the width.
  return GetItemCount() == 0 ? 0 : int(std::ceil(widest)) + margins;
}

void TVisualListCtrl::update_row_strip(int row) {
  if (!m_model->has_row(row))
    return;
  const QRect bounds = row_geometry(row).bounds;
  // Covers the viewport's full width and not just the columns, so that nothing of an old highlight
  // stays behind to the right of them.
  viewport()->update(QRect(0, bounds.top(), viewport()->width(), bounds.height()));
}
