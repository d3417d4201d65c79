#pragma once
// The tree control of a parameter tree view. It turns the mouse on an item into calls of its
// view: a double click runs the view's tree operation for the selected item's data, a right
// click selects the item and opens the context menu of that data, whose one command goes
// through the main frame's command routing to the active view. Item data 0 (groups, roots)
// and data outside the tree's ranges do nothing. The item that was last clicked on keeps the
// drop-highlight mark (drawn as the selection is) until another item gets it.

#include "interfaces/c_dll_interface.h"
#include "plugin/core/protection_trees.h"

namespace zov::gui {
class DropHighlight;
}

#include <QMenu>
#include <QPointer>
#include <QTreeWidget>



// What a parameter tree view does for its tree control.
class c_para_tree_callback {
public:
  /// operation: 1, 2 or 3, as para_tree_item_action gives it.
  virtual void on_tree_operation(int operation) = 0;

protected:
  ~c_para_tree_callback() = default;
};

class c_para_tree_ctrl : public QTreeWidget {
  Q_OBJECT

public:
  static constexpr int ControlId = 916;
  // Each item's data (0: no action).
  static constexpr int ItemDataRole = c_tree_item_code_role;

  c_para_tree_ctrl(para_tree_kind kind, QWidget* parent);

  /// The view's callback (not owned); null until the view's first showing sets it.
  void set_owner(c_para_tree_callback* owner) { m_owner = owner; }

  static uint32_t item_data(const QTreeWidgetItem* item);
  /// The item that carries the drop-highlight mark, or null.
  QTreeWidgetItem* drop_highlighted() const;
  /// The context menu shown last while it is open.
  QMenu* open_menu() const { return m_menu; }

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  /// The item whose icon or label lies at point (not the indentation or button area).
  QTreeWidgetItem* item_on(const QPoint& point) const;
  /// A double click on item: the view's tree operation for its data.
  void run_operation(QTreeWidgetItem* item);
  void show_menu(const para_tree_action& action, const QPoint& global_point);

  para_tree_kind m_kind;
  c_para_tree_callback* m_owner = nullptr;
  zov::gui::DropHighlight* m_drop_highlight; // owned by the control
  QPointer<QMenu> m_menu;
};
