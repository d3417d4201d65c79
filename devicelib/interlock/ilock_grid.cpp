/*
 * Builds a table with fixed headings in row 0 and column 0 and operand cells behind them, which a
 * delegate edits through a combo box. A pick runs from the combo box through setModelData into the
 * item, and the item's change then renews its accessible name. The constructor makes the items of
 * all cells, so the other methods use item() without a null check. Callers count terms and
 * operands from 0, the table's items from 1.
 */
#include "devicelib/interlock/ilock_grid.h"

#include "devicelib/interlock/interlock_texts.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <algorithm>

namespace devicelib {

namespace {

const QColor fixed_background(255, 255, 224);
const QColor odd_term_background(237, 240, 250);
const QColor even_term_background(206, 218, 239);
const QColor read_only_background(255, 255, 247);
constexpr int term_column_width = 60;
constexpr int operand_column_width = 85;
constexpr int cell_padding = 12;

// The drop-down list of an operand cell. It commits as soon as an operand is picked; a cell
// whose text is no choice (a failure position, no condition) opens with nothing selected and
// keeps its text unless one is picked. Read-only cells open none.
class OperandDelegate : public QStyledItemDelegate {
public:
  // The grid owns its delegate (a view does not take the delegates it is given).
  explicit OperandDelegate(IlockGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* combo = new QComboBox(parent);
    // The choices are fetched from the grid whenever a list opens, so set_choices takes effect
    // with the next list.
    combo->addItems(m_grid.choices());
    combo->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
    connect(combo, &QComboBox::activated, this, [this, combo] {
      // This method is const but the two signals are not, hence the cast; the delegate object
      // itself is not const.
      auto* self = const_cast<OperandDelegate*>(this);
      // Commits before closing, while the combo box still holds the pick.
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    });
    return combo;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* combo = static_cast<QComboBox*>(editor);
    // findText gives -1 when no entry equals the whole text, which leaves nothing selected;
    // setModelData reads that as no pick.
    combo->setCurrentIndex(combo->findText(index.data(Qt::DisplayRole).toString(), Qt::MatchExactly));
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const auto* combo = static_cast<QComboBox*>(editor);
    // A cell such as "S1 fail", which the editor's list does not offer, keeps its text when the
    // list closes without a pick.
    if (combo->currentIndex() < 0)
      return;
    model->setData(index, combo->currentText(), Qt::DisplayRole);
  }

private:
  const IlockGrid& m_grid;
};

QString header_text(unsigned id, int number) {
  return QString::fromStdString(zov::fill_placeholders(zov::load_string(id), {std::to_string(number)}));
}

} // namespace

IlockGrid::IlockGrid(Command command, bool read_only, QWidget* parent)
    : QTableWidget(grid_terms + 1, grid_operands + 1, parent) {
  setItemDelegate(new OperandDelegate(*this));
  setAccessibleName(zov::gui::text(command == Command::on ? ilock_texts::on_heading : ilock_texts::off_heading));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Read-only cells can be gone through and read, but open no drop-down list.
  setEditTriggers(read_only ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  setCornerButtonEnabled(false);
  set_fixed_cell(0, 0, zov::gui::text(command == Command::on ? ilock_texts::on_condition : ilock_texts::off_condition));
  // The first heading has nothing before it to join, so it reads "Operand 1", while a later one
  // reads "AND operand 5". The terms below follow the same rule with OR.
  for (int k = 1; k <= grid_operands; ++k)
    set_fixed_cell(0, k, header_text(k == 1 ? ilock_texts::operand : ilock_texts::and_operand, k));
  for (int t = 1; t <= grid_terms; ++t)
    set_fixed_cell(t, 0, header_text(t == 1 ? ilock_texts::term : ilock_texts::or_term, t));

  // The headings name the hidden header sections too, which assistive tools still list.
  QStringList column_names;
  QStringList row_names;
  for (int i = 0; i <= grid_operands; ++i)
    column_names << item(0, i)->text();
  for (int i = 0; i <= grid_terms; ++i)
    row_names << item(i, 0)->text();
  setHorizontalHeaderLabels(column_names);
  setVerticalHeaderLabels(row_names);

  const QString none = zov::gui::text(ilock_texts::no_operand);
  for (int t = 1; t <= grid_terms; ++t)
    for (int k = 1; k <= grid_operands; ++k) {
      // The headings must be in place by now, as name_cell reads them. It is called directly
      // because itemChanged is connected only after this loop.
      auto* cell = new QTableWidgetItem(none);
      if (read_only)
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      cell->setBackground(read_only ? read_only_background : t % 2 ? odd_term_background : even_term_background);
      setItem(t, k, cell);
      name_cell(t, k);
    }
  // Picks and show_cells both arrive here, so the spoken name follows the text. Headings have no
  // combined name and are passed over.
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
    if (cell->row() > 0 && cell->column() > 0)
      name_cell(cell->row(), cell->column());
  });

  // The template's widths, wider where a heading of the font in use needs more; the same in
  // both grids, so they stand flush.
  setWordWrap(false);
  // The widest text plus padding, but at least the given least: a text of 70 pixels makes the 60
  // pixel column 70 + 12 = 82 wide.
  const auto needed = [this](std::initializer_list<QString> texts, int least) {
    int width = least;
    for (const QString& text : texts)
      width = std::max(width, fontMetrics().horizontalAdvance(text) + cell_padding);
    return width;
  };
  // Both corner texts are measured whichever condition this grid shows; otherwise the ON and OFF
  // grids could differ in width.
  setColumnWidth(0, needed({zov::gui::text(ilock_texts::on_condition), zov::gui::text(ilock_texts::off_condition),
                            header_text(ilock_texts::or_term, grid_terms)},
                           term_column_width));
  const int operand_width = needed({header_text(ilock_texts::and_operand, grid_operands)}, operand_column_width);
  for (int k = 1; k <= grid_operands; ++k)
    setColumnWidth(k, operand_width);
  // With the scroll bars off, the fixed size must hold the whole table. At the least widths the
  // columns take 60 + 5 × 85 = 485 pixels, and the frame adds its width on both sides.
  int width = 2 * frameWidth();
  for (int k = 0; k <= grid_operands; ++k)
    width += columnWidth(k);
  int height = 2 * frameWidth();
  for (int t = 0; t <= grid_terms; ++t)
    height += rowHeight(t);
  setFixedSize(width, height);
}

void IlockGrid::set_fixed_cell(int row, int column, const QString& text) {
  auto* cell = new QTableWidgetItem(text);
  // Enabled alone leaves out the selectable and editable flags, so a heading opens no list even in
  // the editor's grid.
  cell->setFlags(Qt::ItemIsEnabled);
  cell->setBackground(fixed_background);
  setItem(row, column, cell);
}

// Joins row heading, column heading and cell text into one name, such as "Term 1, Operand 1: S3
// on".
void IlockGrid::name_cell(int row, int column) {
  QTableWidgetItem* cell = item(row, column);
  const std::string name =
      zov::fill_placeholders(zov::load_string(ilock_texts::cell_name),
                             {item(row, 0)->text().toStdString(), item(0, column)->text().toStdString(),
                              cell->text().toStdString()});
  // Setting the name changes the item too; without the blocker the grid would emit itemChanged and
  // enter name_cell again.
  const QSignalBlocker quiet(this);
  cell->setData(Qt::AccessibleTextRole, QString::fromStdString(name));
}

void IlockGrid::set_choices(const QStringList& choices) { m_choices = choices; }

void IlockGrid::show_cells(const CellTexts& cells) {
  for (int t = 0; t < grid_terms; ++t)
    for (int k = 0; k < grid_operands; ++k)
      set_cell_text(t, k, QString::fromStdString(cells[t][k]));
  viewport()->update();
}

CellTexts IlockGrid::cells() const {
  CellTexts cells;
  for (int t = 0; t < grid_terms; ++t)
    for (int k = 0; k < grid_operands; ++k)
      cells[t][k] = cell_text(t, k).toStdString();
  return cells;
}

// Adding 1 steps over the heading row and column: term 0, operand 2 is item(1, 3). Both arguments
// must be 0 to 4.
QString IlockGrid::cell_text(int term, int operand) const { return item(term + 1, operand + 1)->text(); }

void IlockGrid::set_cell_text(int term, int operand, const QString& text) { item(term + 1, operand + 1)->setText(text); }

} // namespace devicelib
