#include "platform/gui/item_view_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <initializer_list>

namespace zov::gui {

namespace {

// QObject::isSignalConnected is protected; its pointer taken through a class that makes it
// public is a pointer to QObject's own member, callable on any object.
struct SignalPeek : QObject {
  using QObject::isSignalConnected;
};

bool any_connected(const QObject& object, std::initializer_list<const char*> names) {
  const QMetaObject& meta = *object.metaObject();
  for (int i = 0; i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    if (method.methodType() != QMetaMethod::Signal)
      continue;
    for (const char* name : names)
      if (method.name() == name && (object.*&SignalPeek::isSignalConnected)(method))
        return true;
  }
  return false;
}

bool has_signal(const QObject& object, const char* name) {
  const QMetaObject& meta = *object.metaObject();
  for (int i = 0; i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Signal && meta.method(i).name() == name)
      return true;
  return false;
}

// The item widgets connect their own doubleClicked and activated to the signals of their
// items; there only the items' signals say that someone listens.
bool listens_to_double_click(const QAbstractItemView& view) {
  if (has_signal(view, "itemDoubleClicked"))
    return any_connected(view, {"itemDoubleClicked", "itemActivated", "cellDoubleClicked", "cellActivated"});
  return any_connected(view, {"doubleClicked", "activated"});
}

QTreeView* folder_tree(QAbstractItemView& view, const QModelIndex& index) {
  auto* tree = qobject_cast<QTreeView*>(&view);
  if (!tree || !tree->itemsExpandable() || !tree->expandsOnDoubleClick())
    return nullptr;
  const QModelIndex first = index.sibling(index.row(), 0);
  return view.model()->hasChildren(first) ? tree : nullptr;
}

bool activates_on_single_click(const QAbstractItemView& view) {
  return view.style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, &view);
}

// Views whose keys their owner handles itself: a combo box's or a completer's list in its
// popup, and the lists of Qt's own file dialog.
bool keeps_own_keys(const QAbstractItemView& view) {
  const QWidget* window = view.window();
  return window->windowType() == Qt::Popup || qobject_cast<const QFileDialog*>(window);
}

// The double click opened an editor on the item: its field has the focus.
bool editing(const QAbstractItemView& view) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && view.viewport()->isAncestorOf(focus);
}

bool is_return(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool is_menu_key(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
         (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

class ItemViewKeys final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ContextMenu)
      return false;
    auto* view = qobject_cast<QAbstractItemView*>(receiver);
    if (!view || keeps_own_keys(*view))
      return false;
    if (event->type() == QEvent::ContextMenu)
      return swallows_keyboard_menu(*view, static_cast<const QContextMenuEvent&>(*event));
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (is_return(key))
      return double_click_current_item(*view);
    if (is_menu_key(key))
      return right_click_current_item(*view);
    return false;
  }

private:
  // The window system follows the Menu key with a context-menu event of its own, at the
  // mouse's place; the key already opened the current item's menu.
  static bool swallows_keyboard_menu(const QAbstractItemView& view, const QContextMenuEvent& event) {
    return event.reason() == QContextMenuEvent::Keyboard && view.currentIndex().isValid();
  }
};

} // namespace

void send_right_click(QWidget& widget, QPoint at) {
  const QPoint global = widget.mapToGlobal(at);
  QPointer<QWidget> alive(&widget);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
  if (!alive)
    return;
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, global, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &menu);
  if (!alive)
    return;
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &release);
}

void install_item_view_keys(QObject& application) { application.installEventFilter(new ItemViewKeys(&application)); }

bool double_click_current_item(QAbstractItemView& view) {
  const QPersistentModelIndex index = view.currentIndex();
  if (!index.isValid())
    return false;
  QTreeView* folders = folder_tree(view, index);
  if (!folders && !listens_to_double_click(view))
    return false;
  view.scrollTo(index);
  // What the view does with a double click on the item, in the order it does it; a handler
  // may close the view's window.
  QPointer<QAbstractItemView> alive(&view);
  emit view.doubleClicked(index);
  if (alive && index.isValid() && !editing(view) && !activates_on_single_click(view))
    emit view.activated(index);
  if (alive && folders && index.isValid()) {
    const QModelIndex first = index.sibling(index.row(), 0);
    folders->setExpanded(first, !folders->isExpanded(first));
  }
  return true;
}

bool right_click_current_item(QAbstractItemView& view) {
  const QModelIndex index = view.currentIndex();
  if (!index.isValid())
    return false;
  view.scrollTo(index);
  QWidget* viewport = view.viewport();
  const QRect seen = view.visualRect(index) & viewport->rect();
  // On the item's text near its start: a long item reaches past the view's right edge.
  const QPoint at = seen.isEmpty() ? QPoint() : QPoint(std::min(seen.center().x(), seen.left() + 16), seen.center().y());
  send_right_click(*viewport, at);
  return true;
}

} // namespace zov::gui
