/*
 * Plays mouse gestures on the items of a window's views, then the keys, and compares the texts
 * that observe() returns after each. walk_item_keys takes its views from item_views and their
 * items from items_of, and passes each view through unread_state_pictures before the gestures
 * begin. A gesture may rebuild the rows or delete the view, so items are held as persistent
 * indexes and both are tested again between gestures. Each gesture must be followed by one
 * observe() call, or its text would be counted for the next.
 */
#include "platform/gui/tests/item_walk.h"

#include "platform/gui/item_view_keys.h"
#include "platform/gui/tests/event_pump.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTreeView>

#include <algorithm>

namespace zov::gui::testing {

std::vector<QAbstractItemView*> item_views(QWidget& window) {
  std::vector<QAbstractItemView*> views;
  // findChildren also descends into dialogs parented to the window, hence the comparison of
  // window(). A view without a model is left out because items_of and unread_state_pictures
  // dereference it.
  for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
    if (view->isVisible() && view->isEnabled() && view->window() == window.window() && view->model())
      views.push_back(view);
  return views;
}

std::vector<QPersistentModelIndex> items_of(QAbstractItemView& view) {
  std::vector<QPersistentModelIndex> items;
  QAbstractItemModel& model = *view.model();
  if (auto* tree = qobject_cast<QTreeView*>(&view)) {
    // indexBelow steps only over rows the tree shows, so items in closed folders would be passed
    // over. The tree stays expanded afterwards.
    tree->expandAll();
    for (QModelIndex index = model.index(0, 0, tree->rootIndex()); index.isValid(); index = tree->indexBelow(index))
      items.emplace_back(index);
    return items;
  }
  for (int row = 0; row < model.rowCount(view.rootIndex()); ++row)
    items.emplace_back(model.index(row, 0, view.rootIndex()));
  return items;
}

QPoint point_of(QAbstractItemView& view, const QModelIndex& index) {
  // Scrolling can open folders and process_pending runs waiting events, so the plain index may be
  // stale afterwards; the persistent one turns invalid if its row went.
  const QPersistentModelIndex item(index);
  view.scrollTo(index);
  process_pending();
  if (!item.isValid())
    return {-1, -1}; // the view rebuilt its rows meanwhile (a folder opened by the scroll)
  const QRect seen = view.visualRect(item) & view.viewport()->rect();
  // In viewport coordinates: a cell seen from x 0 to 199 gives min(99, 16) = 16, one from 0 to 19
  // gives min(9, 16) = 9, so a narrow cell is still hit inside.
  return {std::min(seen.center().x(), seen.left() + 16), seen.center().y()};
}

std::string name_of(const QAbstractItemView& view) {
  const QString name = view.accessibleName().isEmpty() ? view.objectName() : view.accessibleName();
  return std::string(view.metaObject()->className()) + " \"" + name.toStdString() + "\"";
}

void double_click_item(QAbstractItemView& view, const QModelIndex& item) {
  view.setCurrentIndex(QModelIndex());
  const QPoint at = point_of(view, item);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
}

namespace {

// The picture item shows in its first column, drawn at the view's icon size; null for none.
QImage picture_of(const QAbstractItemView& view, const QModelIndex& item) {
  const QVariant decoration = item.data(Qt::DecorationRole);
  const QSize size = view.iconSize().isValid() ? view.iconSize() : QSize(16, 16);
  switch (decoration.typeId()) {
  case QMetaType::QIcon: return decoration.value<QIcon>().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
  case QMetaType::QPixmap: return decoration.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32);
  case QMetaType::QImage: return decoration.value<QImage>().convertToFormat(QImage::Format_ARGB32);
  // A decoration of another type, such as a colour, counts as no picture.
  default: return {};
  }
}

// What assistive tools read as the description of the cell in row (as the view shows its
// rows, from the top) and column 0.
QString accessible_description(QAbstractItemView& view, int row) {
  // A missing interface or cell gives an empty text, which the caller reports just like a cell
  // without a description.
  QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&view);
  QAccessibleTableInterface* table = shown ? shown->tableInterface() : nullptr;
  QAccessibleInterface* cell = table ? table->cellAt(row, 0) : nullptr;
  return cell ? cell->text(QAccessible::Description) : QString();
}

} // namespace

std::vector<std::string> unread_state_pictures(QAbstractItemView& view) {
  if (qobject_cast<QHeaderView*>(&view))
    return {}; // a header shows its view's model again, and reads its sections, not the items
  struct shown_item {
    QPersistentModelIndex index;
    int row;
    QImage picture;
  };
  std::vector<shown_item> shown;
  std::vector<QImage> pictures; // the different ones
  const std::vector<QPersistentModelIndex> items = items_of(view);
  for (int row = 0; row < int(items.size()); ++row) {
    if (view.model()->hasChildren(items[std::size_t(row)]))
      return {}; // a tree: its pictures tell the kinds its items' names tell
    QImage picture = picture_of(view, items[std::size_t(row)]);
    if (picture.isNull())
      continue;
    if (std::ranges::find(pictures, picture) == pictures.end())
      pictures.push_back(picture);
    shown.push_back({items[std::size_t(row)], row, std::move(picture)});
  }
  // One picture shared by all rows tells nothing apart, so its items need no description.
  if (pictures.size() < 2)
    return {};
  std::vector<std::string> faults;
  // Runs parallel to pictures; an empty entry means not read yet, which holds because empty
  // descriptions never get stored.
  std::vector<QString> read(pictures.size()); // each picture's description, as read first
  for (const shown_item& item : shown) {
    const std::string where = name_of(view) + " / " + item.index.data().toString().toStdString();
    const QString description = accessible_description(view, item.row);
    const std::size_t picture = std::size_t(std::ranges::find(pictures, item.picture) - pictures.begin());
    if (description.isEmpty()) {
      faults.push_back(where + ": its picture is not read by assistive tools");
      continue;
    }
    if (read[picture].isEmpty())
      read[picture] = description;
    else if (read[picture] != description)
      faults.push_back(where + ": one picture read as \"" + read[picture].toStdString() + "\" and as \"" +
                       description.toStdString() + "\"");
    // Rows with pictures A, A, B all described as "on" give one fault, at the third row: only then
    // are both entries filled. A further A row would be reported too.
    for (std::size_t other = 0; other < pictures.size(); ++other)
      if (other != picture && read[other] == description)
        faults.push_back(where + ": different pictures read alike, \"" + description.toStdString() + "\"");
  }
  return faults;
}

ItemWalk walk_item_keys(QWidget& window, const std::function<std::string()>& observe) {
  ItemWalk walk;
  observe(); // what came before
  for (QAbstractItemView* found : item_views(window)) {
    QPointer<QAbstractItemView> view(found);
    ++walk.views;
    for (std::string& unread : unread_state_pictures(*view))
      walk.unread_pictures.push_back(std::move(unread));
    for (const QPersistentModelIndex& item : items_of(*view)) {
      if (!view || !item.isValid())
        break;
      ++walk.items;
      // Built before the gestures, since the view or item may be gone when compare needs the name.
      const std::string where = name_of(*view) + " / " + item.data().toString().toStdString();
      // A double click that gives "opened One;" where Return gives nothing adds one line, and
      // Enter adds its own.
      const auto compare = [&](const char* gesture, const std::string& mouse, const std::string& keys) {
        if (mouse != keys)
          walk.mismatches.push_back(where + ": " + gesture + ": mouse [" + mouse + "] keys [" + keys + "]");
      };
      double_click_item(*view, item);
      const std::string double_click = observe();
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        if (!view || !item.isValid())
          break;
        // Keys act on the current item of the focused view, and an earlier gesture may have moved
        // either, so both are set before each key.
        view->setCurrentIndex(item);
        view->setFocus();
        QTest::keyClick(view, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        compare(key == Qt::Key_Enter ? "Enter" : "Return", double_click, observe());
      }
      if (!view || !item.isValid())
        break;
      send_right_click(*view->viewport(), point_of(*view, item));
      const std::string right_click = observe();
      for (const bool menu_key : {false, true}) {
        if (!view || !item.isValid())
          break;
        view->setCurrentIndex(item);
        view->setFocus();
        QTest::keyClick(view, menu_key ? Qt::Key_Menu : Qt::Key_F10, menu_key ? Qt::NoModifier : Qt::ShiftModifier);
        compare(menu_key ? "Menu" : "Shift+F10", right_click, observe());
      }
      // Counts an item once even if both clicks brought something up; what only the keys bring up
      // shows as a mismatch, not here.
      walk.opening += double_click.empty() && right_click.empty() ? 0 : 1;
    }
  }
  return walk;
}

} // namespace zov::gui::testing
