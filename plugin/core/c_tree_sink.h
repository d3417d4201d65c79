#pragma once
// c_tree_sink: where the plug-in puts its program-tree items, without a user interface. The
// views' side implements it over the host's tree control and installs a factory for it when
// the library starts; tests record the items. Texts are UTF-8.

#include "platform/core/ui_handle.h"

#include <cstdint>
#include <memory>
#include <string>

class c_tree_sink {
public:
  // An item the sink made; null stands for the parent item the fill was given.
  using item = void*;

  virtual ~c_tree_sink() = default;

  /// Makes the plug-in's image list (tree_images.h) the tree's normal image list.
  virtual void use_images() = 0;
  /// Appends an item as the last child of parent, with the image of that index of the image
  /// list (for the normal and the selected state) and the item code as its data.
  virtual item insert(item parent, const std::string& text, int image, int32_t code) = 0;
  /// Expands an item.
  virtual void expand(item which) = 0;
};

// Makes the sink over the host's tree control and the parent item of the plug-in's items.
class c_tree_sink_factory {
public:
  virtual ~c_tree_sink_factory() = default;
  /// @return the sink, or null when the control cannot take items.
  virtual std::unique_ptr<c_tree_sink> make(zov::TreeHandle tree, zov::TreeItemHandle parent) = 0;
};

// The installed factory, or null.
c_tree_sink_factory* tree_sink_factory();

// Installs factory (not owned; null: none). @return the previous one.
c_tree_sink_factory* install_tree_sink_factory(c_tree_sink_factory* factory);
