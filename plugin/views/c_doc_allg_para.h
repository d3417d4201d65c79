#pragma once
// c_doc_allg_para: the document of a parameter-group window. It takes the group node that the
// device module hands it for the window being opened and owns it; its title is the group's
// caption. Asked for again it brings its window to the front; it closes on the module's
// close command. It holds no device data: its view reads what it shows.

#include "plugin/views/c_plugin_document.h"

#include <memory>

struct c_para_tree_item;

class c_doc_allg_para final : public c_plugin_document {
public:
  c_doc_allg_para();
  ~c_doc_allg_para() override;

  /// The group node the window was opened for, or null.
  const c_para_tree_item* get_group() const { return m_group.get(); }

  bool on_new_document() override;
  /// Takes the group node of the window when it has none yet; an open window keeps its own.
  void take_context(c_window_context& context) override;

private:
  std::unique_ptr<c_para_tree_item> m_group;
};
