#include "platform/gui/tests/item_walk.h"

#include "platform/gui/item_view_keys.h"
#include "platform/gui/tests/event_pump.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QTest>
#include <QTreeView>

#include <algorithm>

namespace zov::gui::testing {

std::vector<QAbstractItemView*> item_views(QWidget& window) {
  std::vector<QAbstractItemView*> views;
  for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
    if (view->isVisible() && view->isEnabled() && view->window() == window.window() && view->model())
      views.push_back(view);
  return views;
}

std::vector<QPersistentModelIndex> items_of(QAbstractItemView& view) {
  std::vector<QPersistentModelIndex> items;
  QAbstractItemModel& model = *view.model();
  if (auto* tree = qobject_cast<QTreeView*>(&view)) {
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
  const QPersistentModelIndex item(index);
  view.scrollTo(index);
  process_pending();
  if (!item.isValid())
    return {-1, -1}; // the view rebuilt its rows meanwhile (a folder opened by the scroll)
  const QRect seen = view.visualRect(item) & view.viewport()->rect();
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

ItemWalk walk_item_keys(QWidget& window, const std::function<std::string()>& observe) {
  ItemWalk walk;
  observe(); // what came before
  for (QAbstractItemView* found : item_views(window)) {
    QPointer<QAbstractItemView> view(found);
    ++walk.views;
    for (const QPersistentModelIndex& item : items_of(*view)) {
      if (!view || !item.isValid())
        break;
      ++walk.items;
      const std::string where = name_of(*view) + " / " + item.data().toString().toStdString();
      const auto compare = [&](const char* gesture, const std::string& mouse, const std::string& keys) {
        if (mouse != keys)
          walk.mismatches.push_back(where + ": " + gesture + ": mouse [" + mouse + "] keys [" + keys + "]");
      };
      double_click_item(*view, item);
      const std::string double_click = observe();
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        if (!view || !item.isValid())
          break;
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
      walk.opening += double_click.empty() && right_click.empty() ? 0 : 1;
    }
  }
  return walk;
}

} // namespace zov::gui::testing
