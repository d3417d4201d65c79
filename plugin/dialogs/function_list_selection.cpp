/*
 * Finds entries of a list by their text or by the number stored under Qt::UserRole, and selects
 * and scrolls to them.
 */
#include "plugin/dialogs/function_list_selection.h"

#include <QListWidget>

namespace function_list {

// The position is the stored number, not the row, so the lookup still works when the list is
// sorted differently.
QListWidgetItem* entry_at_position(const QListWidget& list, int position) {
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->data(Qt::UserRole).toInt() == position)
      return list.item(row);
  return nullptr;
}

QListWidgetItem* entry_named(const QListWidget& list, const QString& name) {
  const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.front();
}

void show_selected(QListWidget& list, QListWidgetItem* entry) {
  if (!entry)
    return;
  list.setCurrentItem(entry);
  entry->setSelected(true);
  list.scrollToItem(entry, QAbstractItemView::PositionAtTop);
}

QListWidgetItem* show_named_or_first(QListWidget& list, const QString& name) {
  QListWidgetItem* entry = name.isEmpty() ? nullptr : entry_named(list, name);
  // An unknown name falls back to the first row; in an empty list that is null, which
  // show_selected ignores.
  if (!entry)
    entry = list.item(0);
  show_selected(list, entry);
  return entry;
}

int position_of(const QListWidgetItem* entry) { return entry ? entry->data(Qt::UserRole).toInt() : -1; }

} // namespace function_list
