#pragma once
// One condition grid of the interlocking dialogs: a fixed heading row and term column, and
// 5 × 5 operand cells, each a drop-down list of operands with its own background.

#include "devicelib/interlock_core/interlock_grid.h"

#include <QColor>
#include <QStringList>
#include <QTableWidget>

namespace devicelib {

class IlockGrid : public QTableWidget {
  Q_OBJECT

public:
  // command: the condition the grid shows (its corner text); read_only: the cells show their
  // choices but cannot be changed.
  IlockGrid(Command command, bool read_only, QWidget* parent = nullptr);

  // What each operand cell offers.
  void set_choices(const QStringList& choices);
  QStringList choices() const { return m_choices; }

  void show_cells(const CellTexts& cells);
  CellTexts cells() const;

  // The text of operand cell (term, operand), both counted from 0.
  QString cell_text(int term, int operand) const;
  void set_cell_text(int term, int operand, const QString& text);

private:
  void set_fixed_cell(int row, int column, const QString& text);
  void name_cell(int row, int column);

  QStringList m_choices;
};

} // namespace devicelib
