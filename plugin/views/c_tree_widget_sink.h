#pragma once
// c_tree_widget_sink: the plug-in's program-tree items put into the host's QTreeWidget, with
// the icons of the plug-in's image list and each item's code under c_tree_item_code_role.
// The factory makes one sink per fill and keeps the image list, made on its first use; the
// installation makes the factory the core's for as long as the library is loaded.

#include "plugin/core/c_tree_sink.h"

#include <memory>

class c_tree_images;
class QTreeWidget;
class QTreeWidgetItem;

class c_tree_widget_sink final : public c_tree_sink {
public:
  /// parent null: the items of a null parent go to the top level of tree.
  c_tree_widget_sink(QTreeWidget& tree, QTreeWidgetItem* parent, const c_tree_images& images);

  void use_images() override;
  item insert(item parent, const std::string& text, int image, int32_t code) override;
  void expand(item which) override;

private:
  QTreeWidgetItem* item_or_parent(item which) const;

  QTreeWidget& m_tree;
  QTreeWidgetItem* m_parent;
  const c_tree_images& m_images;
};

class c_tree_widget_sink_factory final : public c_tree_sink_factory {
public:
  c_tree_widget_sink_factory();
  ~c_tree_widget_sink_factory() override;

  /// Null without a tree, or when parent is an item of another tree.
  std::unique_ptr<c_tree_sink> make(zov::TreeHandle tree, zov::TreeItemHandle parent) override;

private:
  std::unique_ptr<c_tree_images> m_images;
};

// Installs a c_tree_widget_sink_factory for its lifetime and then puts back what was there.
class c_tree_sink_installation {
public:
  c_tree_sink_installation();
  ~c_tree_sink_installation();
  c_tree_sink_installation(const c_tree_sink_installation&) = delete;
  c_tree_sink_installation& operator=(const c_tree_sink_installation&) = delete;

private:
  c_tree_widget_sink_factory m_factory;
  c_tree_sink_factory* m_previous;
};
