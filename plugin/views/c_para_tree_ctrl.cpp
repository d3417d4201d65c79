/*
 * Maps mouse input on tree items to actions. Double click and right click both ask
 * para_tree_item_action, with the tree's kind and the item's data, and use different parts of its
 * answer: the operation number goes to the owner, the command into a context menu.
 */
#include "plugin/views/c_para_tree_ctrl.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/drop_highlight.h"
#include "platform/gui/qt_convert.h"
#include "plugin/core/c_res_scope.h"

#include <QMenu>
#include <QMouseEvent>

c_para_tree_ctrl::c_para_tree_ctrl(para_tree_kind kind, QWidget* parent)
    : QTreeWidget(parent), m_kind(kind), m_drop_highlight(new zov::gui::DropHighlight(*this)) {
  zov::gui::set_control_id(this, ControlId);
  setHeaderHidden(true);
  setColumnCount(1);
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { run_operation(item); });
}

uint32_t c_para_tree_ctrl::item_data(const QTreeWidgetItem* item) {
  return item ? item->data(0, ItemDataRole).toUInt() : 0;
}

QTreeWidgetItem* c_para_tree_ctrl::drop_highlighted() const { return itemFromIndex(m_drop_highlight->marked()); }

// itemAt also finds an item when the point lies beside it in the same row, so the item's own
// rectangle is tested too.
QTreeWidgetItem* c_para_tree_ctrl::item_on(const QPoint& point) const {
  QTreeWidgetItem* item = itemAt(point);
  return item && visualItemRect(item).contains(point) ? item : nullptr;
}

void c_para_tree_ctrl::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  QTreeWidgetItem* item = item_on(point);
  if (item)
    m_drop_highlight->mark(indexFromItem(item));
  if (item && event->button() == Qt::RightButton) {
    // Made current before the menu opens, so the command finds the clicked item as the current
    // one.
    setCurrentItem(item);
    show_menu(para_tree_item_action(m_kind, item_data(item)), mapToGlobal(point));
  }
  QTreeWidget::mousePressEvent(event);
}

void c_para_tree_ctrl::run_operation(QTreeWidgetItem* item) {
  // The signal alone is not enough: the item must be both current and selected, and an owner must
  // be set. An operation of 0 is not passed on.
  if (m_owner && item && item == currentItem() && item->isSelected()) {
    if (const int operation = para_tree_item_action(m_kind, item_data(item)).operation)
      m_owner->on_tree_operation(operation);
  }
}

// The menu opens without a loop of its own; its command runs through the command routing,
// which finds the active view.
void c_para_tree_ctrl::show_menu(const para_tree_action& action, const QPoint& global_point) {
  if (!action.menu)
    return;
  // deleteLater lets the earlier menu finish an event it may still be handling.
  if (m_menu)
    m_menu->deleteLater();
  std::string text;
  {
    const c_res_scope resources;
    text = zov::load_string(action.command);
  }
  m_menu = new QMenu(this);
  m_menu->setAttribute(Qt::WA_DeleteOnClose);
  m_menu->setAccessibleName(zov::gui::to_qstring(text));
  QAction* command = m_menu->addAction(zov::gui::to_qstring(text));
  command->setData(action.command);
  // Copied by value, because action refers to the caller's temporary, which is gone by the time
  // the entry is triggered.
  const unsigned id = action.command;
  zov::gui::CommandManager* manager = zov::gui::CommandManager::instance();
  // Contexts are refreshed before the query, so the entry is enabled by the present state. Without
  // a manager it stays disabled.
  if (manager)
    manager->update_contexts();
  command->setEnabled(manager && manager->query(id).enabled());
  connect(command, &QAction::triggered, this, [id] {
    if (zov::gui::CommandManager* manager = zov::gui::CommandManager::instance())
      manager->execute(id);
  });
  m_menu->popup(global_point);
}
