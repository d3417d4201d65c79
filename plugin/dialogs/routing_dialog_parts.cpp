/*
 * Builds the shared controls of the routing dialogs and finds, shows and identifies entries of
 * their function lists. An entry is known by the position in its Qt::UserRole data, not by its
 * row, because the row changes with the sort order. The lookups return pointers to items the list
 * keeps owning, or null.
 */
#include "plugin/dialogs/routing_dialog_parts.h"

#include "platform/gui/dialog.h"
#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_state_dialogs.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>

namespace routing_dialog {

namespace {
} // namespace

QRadioButton* add_radio(zov::gui::Dialog& dialog, QButtonGroup& group, int id, int choice, unsigned text) {
  auto* button = new QRadioButton(zov::gui::text(text));
  dialog.add_control(id, button);
  // choice becomes the button's id in the group, so the group's checked id gives the choice
  // directly, apart from the control id.
  group.addButton(button, choice);
  return button;
}

QHBoxLayout* ok_close_row(zov::gui::Dialog& dialog) {
  return state_dialogs::button_row({state_dialogs::add_button(dialog, zov::IdOk, plugin_ids::text::OkButton),
                                    state_dialogs::add_button(dialog, zov::IdCancel, plugin_ids::text::CloseButton)});
}

} // namespace routing_dialog

namespace function_list {

QListWidgetItem* entry_at_position(const QListWidget& list, int position) {
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->data(Qt::UserRole).toInt() == position)
      return list.item(row);
  return nullptr;
}

QListWidgetItem* entry_at_position_or_first(const QListWidget& list, int position) {
  QListWidgetItem* entry = entry_at_position(list, position);
  // item(0) is null on an empty list, so callers still have to expect null.
  return entry ? entry : list.item(0);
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
  if (!entry)
    entry = list.item(0);
  show_selected(list, entry);
  return entry;
}

// 0 is a valid position, which is why no entry answers -1.
int position_of(const QListWidgetItem* entry) { return entry ? entry->data(Qt::UserRole).toInt() : -1; }

} // namespace function_list
