#pragma once
// Every item of every item view in a window, opened by the mouse and by the keys that stand
// for it: a double click against Return, a right click against Shift+F10 and the Menu key. The
// views are found by walking the window's widgets (trees opened all the way down, so every item
// shows); observe() tells what came up since its last call (windows, dialogs, messages, menus:
// any text the program's check compares) and puts the program back.
//
// The walk also reads each item as assistive tools do. In a view whose items hold no children
// (a list, a table), items that show different pictures in their first column tell by the
// picture what differs between them (an input active, another inactive): each such item must
// expose what its picture tells as its accessible description, one description for each
// picture, or a screen-reader user hears every row alike.

#include <QPersistentModelIndex>
#include <QPoint>

#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace zov::gui::testing {

struct ItemWalk {
  int views = 0;
  int items = 0;
  int opening = 0;                     // items whose double click or right click brought something up
  std::vector<std::string> mismatches; // "<view> / <item>: <gesture>: mouse [..] keys [..]"
  std::vector<std::string> unread_pictures; // "<view> / <item>: <what assistive tools miss>"
};

ItemWalk walk_item_keys(QWidget& window, const std::function<std::string()>& observe);

// The pictures of view's items that tell a state without assistive tools reading it, one line
// each (the check walk_item_keys makes of every view).
std::vector<std::string> unread_state_pictures(QAbstractItemView& view);

// The parts of the walk that other walks over the items stand on.
// The shown, enabled item views of window (its own, not those of windows it opened).
std::vector<QAbstractItemView*> item_views(QWidget& window);
// The items a person reaches in view, from the top (trees opened all the way down).
std::vector<QPersistentModelIndex> items_of(QAbstractItemView& view);
// Where the mouse takes an item: on its text near its start, scrolled into sight; outside the
// view when the view's rows were rebuilt while it scrolled.
QPoint point_of(QAbstractItemView& view, const QModelIndex& index);
// "<class> "<accessible name or object name>"", for the failure messages.
std::string name_of(const QAbstractItemView& view);
// A double click as the user makes it on an item not chosen before: a click, then the double click.
void double_click_item(QAbstractItemView& view, const QModelIndex& item);

} // namespace zov::gui::testing
