#pragma once
// Every item of every item view in a window, opened by the mouse and by the keys that stand
// for it: a double click against Return, a right click against Shift+F10 and the Menu key. The
// views are found by walking the window's widgets (trees opened all the way down, so every item
// shows); observe() tells what came up since its last call (windows, dialogs, messages, menus:
// any text the program's check compares) and puts the program back.

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace zov::gui::testing {

struct ItemWalk {
  int views = 0;
  int items = 0;
  int opening = 0;                     // items whose double click or right click brought something up
  std::vector<std::string> mismatches; // "<view> / <item>: <gesture>: mouse [..] keys [..]"
};

ItemWalk walk_item_keys(QWidget& window, const std::function<std::string()>& observe);

} // namespace zov::gui::testing
