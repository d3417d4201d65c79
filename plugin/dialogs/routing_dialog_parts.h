#pragma once
// What the routing dialogs of the LEDs and the logic share: their radio choices, their OK and
// "Schließen" buttons, and choosing an entry of their function list (c_sort_tab fills it; each
// entry carries its function position as item data) by position or by name, the chosen entry
// scrolled to the top and selected.

#include <QString>

class QButtonGroup;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace zov::gui {
class Dialog;
}

namespace routing_dialog {

/// A radio button of the dialog with control id and the table text, choice in group.
QRadioButton* add_radio(zov::gui::Dialog& dialog, QButtonGroup& group, int id, int choice, unsigned text);
/// The row of the OK and "Schließen" (Cancel) buttons.
QHBoxLayout* ok_close_row(zov::gui::Dialog& dialog);

} // namespace routing_dialog

namespace function_list {

/// The entry of the list that carries position, or null.
QListWidgetItem* entry_at_position(const QListWidget& list, int position);
/// The same, or the first entry when none carries position (the list offers only what the
/// routing element holds, which a preset need not be); null for an empty list.
QListWidgetItem* entry_at_position_or_first(const QListWidget& list, int position);
/// The first entry named name, or null.
QListWidgetItem* entry_named(const QListWidget& list, const QString& name);
/// Scrolls entry (when there is one) to the top and makes it the current, selected entry.
void show_selected(QListWidget& list, QListWidgetItem* entry);
/// The named entry shown selected; entry 0 when name is empty or not in the list.
QListWidgetItem* show_named_or_first(QListWidget& list, const QString& name);
/// The function position of entry; -1 for none.
int position_of(const QListWidgetItem* entry);

} // namespace function_list
