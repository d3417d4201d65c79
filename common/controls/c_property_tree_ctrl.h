#pragma once
// CPropertyTreeCtrl: the property tree as a window. The behaviour lives in
// proptree::PropertyTree (common/proptree); this control draws it on Qt's tree widget (the
// list window, id 30000) through a row delegate, feeds it the list's mouse, wheel and keys,
// keeps the in-place editors (line or multi-line edit, date/time picker) over the value
// column, and shows the focused item's description in a pane at the bottom (id 0xFFFF) when
// the tree style asks for it. Callers use it as the editor's dialogs and its device library's
// windows do: create it over a dialog area, turn notifications on, set the column, insert a
// category and its property items, make their editors, set texts and colours, expand all; on
// OK they read the items' texts.

#include "common/proptree/property_tree.h"

#include <QDateTime>
#include <QTreeWidget>
#include <QWidget>

#include <map>
#include <memory>

namespace zov::controls {

class CPropertyTreeList;
class CPropertyTreeInfo;

class CPropertyTreeCtrl : public QWidget, private proptree::EditorHost {
  Q_OBJECT

public:
  static constexpr int list_id = 30000;
  static constexpr int info_id = 0xFFFF;
  static constexpr int info_height = 50;
  // The numbers of the texts the control shows, looked up in the resources that are current
  // (the using program's language table holds them): the description pane's while no item
  // has the focus, and the column headers.
  static constexpr unsigned no_item_selected_text = 63421;
  static constexpr unsigned select_an_item_text = 63422;
  static constexpr unsigned property_column_text = 63430;
  static constexpr unsigned value_column_text = 63431;

  explicit CPropertyTreeCtrl(QWidget* parent);
  ~CPropertyTreeCtrl() override;

  // Places the control at rect in its parent with the tree style and gives it its id.
  void Create(const QRect& rect, unsigned tree_style, int id);
  // The name assistive tools read for the control and its list.
  void set_accessible_name(const QString& name);

  proptree::PropertyTree& tree() { return m_tree; }
  proptree::CPropertyTreeItem* InsertItem(std::unique_ptr<proptree::CPropertyTreeItem> item,
                                          proptree::CPropertyTreeItem* parent = nullptr) {
    return m_tree.InsertItem(std::move(item), parent);
  }
  template <class Item>
  Item* insert(proptree::CPropertyTreeItem* parent = nullptr) {
    return m_tree.insert<Item>(parent);
  }
  void DeleteItem(proptree::CPropertyTreeItem* item) { m_tree.DeleteItem(item); }
  void DeleteAllItems() { m_tree.DeleteAllItems(); }
  void SetColumn(int x) { m_tree.SetColumn(x); }
  int GetColumn() const { return m_tree.GetColumn(); }
  void SetNotify(bool on, proptree::NotifyTarget* target) { m_tree.SetNotify(on, target); }
  void ExpandAllItems() { m_tree.ExpandAllItems(); }
  proptree::CPropertyTreeItem* GetFocusedItem() const { return m_tree.GetFocusedItem(); }
  void SetFocusedItem(proptree::CPropertyTreeItem* item) { m_tree.SetFocusedItem(item); }
  proptree::CPropertyTreeItem* FindItem(int id) { return m_tree.FindItem(id); }
  // A point in the list window's client area.
  int HitTest(const QPoint& point) { return m_tree.HitTest(point.x(), point.y()); }

  // A date item's value; its text follows in the item's format.
  void set_date_time(proptree::CPropertyTreeDateItem& item, const QDateTime& value);
  QDateTime date_time(const proptree::CPropertyTreeDateItem& item) const;

  // The list window and an item's editor window (null when it has none).
  QTreeWidget* list() const;
  QWidget* editor(const proptree::CPropertyTreeItem& item) const;
  // The tree widget's row of an item (for assistive tools and tests).
  QTreeWidgetItem* row(const proptree::CPropertyTreeItem& item) const;
  // An item's row and value area in the list window's client coordinates.
  QRect row_rect(const proptree::CPropertyTreeItem& item) const;
  QRect value_rect(const proptree::CPropertyTreeItem& item) const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class CPropertyTreeList;
  friend class CPropertyTreeInfo;
  friend class PropertyRowDelegate;

  // EditorHost
  void item_inserted(proptree::CPropertyTreeItem& item) override;
  void item_removing(proptree::CPropertyTreeItem& item) override;
  void create_editor(proptree::CPropertyTreeEditorItem& item) override;
  void show_editor(proptree::CPropertyTreeEditorItem& item) override;
  void hide_editor(proptree::CPropertyTreeEditorItem& item) override;
  void place_editor(proptree::CPropertyTreeEditorItem& item, bool hide_unless_focused) override;
  void destroy_editor(proptree::CPropertyTreeEditorItem& item) override;
  void editor_text_changed(proptree::CPropertyTreeEditorItem& item) override;
  void redraw() override;

  void lay_out();
  void sync_rows();
  proptree::CPropertyTreeEditorItem* item_of_editor(QObject* editor) const;
  void editor_focus_out(proptree::CPropertyTreeEditorItem& item);
  QWidget* make_editor(proptree::CPropertyTreeEditorItem& item);

  proptree::PropertyTree m_tree;
  CPropertyTreeList* m_list;
  CPropertyTreeInfo* m_info;
  std::map<const proptree::CPropertyTreeItem*, QTreeWidgetItem*> m_rows;
  std::map<const proptree::CPropertyTreeItem*, QWidget*> m_editors;
  bool m_syncing = false;
};

} // namespace zov::controls
