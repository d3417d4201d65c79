#pragma once
// The keys on the items of every item view of a program (trees, lists, tables), in one place
// for all of them: Return and the number block's Enter on the current item do what a double
// click on it does, the Menu key and Shift+F10 what a right click on it does.
//
// A double click's meaning is what the view does with it: the double-click and activation
// signals it connects (the item widgets' own signals too) and, in a tree, opening or closing a
// folder where the tree does that on a double click. Return on an item whose double click has
// no meaning keeps its ordinary way (in a dialog: the default button). A right click is what
// the window system makes of one: the right button's press, the context-menu event and the
// release at the item, so a view acts on it wherever it handles it (its mouse press, its
// context menu, the custom-menu signal). Menu and Shift+F10 send these at the current item,
// and the keyboard's own context-menu event, which the window system adds to the Menu key at
// the mouse's place, does not reach the view a second time.

class QAbstractItemView;
class QObject;
class QPoint;
class QWidget;

namespace zov::gui {

/// Installs the keys on the application object; once per process.
void install_item_view_keys(QObject& application);

/// What a double click on the current item of view does, done for it. false when the
/// double click has no meaning there (no current item, no connected signal, no folder).
bool double_click_current_item(QAbstractItemView& view);
/// A right click at point of widget as the window system delivers it: press, context-menu
/// event, release.
void send_right_click(QWidget& widget, QPoint at);
/// What a right click on the current item of view does, done for it (the item scrolled into
/// sight first); false without a current item.
bool right_click_current_item(QAbstractItemView& view);

} // namespace zov::gui
