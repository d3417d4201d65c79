/*
 * Adds the plug-in's items to a Qt tree that belongs to the host. The factory turns the host's
 * handles into widget pointers and binds them to a new sink, whose insert and expand take a null
 * item to mean the bound parent. A sink keeps references to the tree and to the factory's images,
 * so both must outlive it.
 */
#include "plugin/views/c_tree_widget_sink.h"

#include "interfaces/c_dll_interface.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/ui_handles.h"
#include "plugin/views/c_tree_images.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

c_tree_widget_sink::c_tree_widget_sink(QTreeWidget& tree, QTreeWidgetItem* parent, const c_tree_images& images)
    : m_tree(tree), m_parent(parent), m_images(images) {}

void c_tree_widget_sink::use_images() { m_tree.setIconSize(QSize(c_tree_images::Size, c_tree_images::Size)); }

c_tree_sink::item c_tree_widget_sink::insert(item parent, const std::string& text, int image, int32_t code) {
  auto* added = new QTreeWidgetItem;
  added->setText(0, zov::gui::to_qstring(text));
  added->setIcon(0, m_images.icon(image));
  added->setData(0, c_tree_item_code_role, int(code));
  if (QTreeWidgetItem* under = item_or_parent(parent))
    under->addChild(added);
  else
    m_tree.addTopLevelItem(added);
  return added;
}

void c_tree_widget_sink::expand(item which) {
  if (QTreeWidgetItem* expanded = item_or_parent(which))
    expanded->setExpanded(true);
}

QTreeWidgetItem* c_tree_widget_sink::item_or_parent(item which) const {
  return which ? static_cast<QTreeWidgetItem*>(which) : m_parent;
}

c_tree_widget_sink_factory::c_tree_widget_sink_factory() = default;
c_tree_widget_sink_factory::~c_tree_widget_sink_factory() = default;

std::unique_ptr<c_tree_sink> c_tree_widget_sink_factory::make(zov::TreeHandle tree_handle, zov::TreeItemHandle parent_handle) {
  QTreeWidget* tree = zov::gui::tree_of(tree_handle);
  QTreeWidgetItem* parent = zov::gui::item_of(parent_handle);
  // An item that is not in a tree has a null treeWidget() and is refused too.
  if (!tree || (parent && parent->treeWidget() != tree))
    return nullptr;
  if (!m_images)
    m_images = std::make_unique<c_tree_images>();
  return std::make_unique<c_tree_widget_sink>(*tree, parent, *m_images);
}

// m_factory is declared before m_previous, so it is complete before its address is passed on.
c_tree_sink_installation::c_tree_sink_installation() : m_previous(install_tree_sink_factory(&m_factory)) {}

// Runs before m_factory is destroyed, so the core drops the pointer in time. Nested installations
// must end in reverse order.
c_tree_sink_installation::~c_tree_sink_installation() { install_tree_sink_factory(m_previous); }
