#pragma once
// The provider of cell choice lists that a TVisualListCtrl borrows (never owns).

#include <QString>
#include <QStringList>

class c_list_combo_base {
public:
  virtual ~c_list_combo_base() = default;

  // Non-zero when the cell (row, column) is edited through a choice list; then `choices`
  // holds the entries in display order and `selection` the index of the one shown first.
  virtual int get_choices(int row, int column, QStringList& choices, int& selection) = 0;

  // The cell's edit ended with `text`, which the list has already written into the cell.
  virtual void text_changed(int row, int column, const QString& text) = 0;
};
