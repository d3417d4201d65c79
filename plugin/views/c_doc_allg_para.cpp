/*
 * Titles a window from the group node it was given, so take_context must come before
 * on_new_document.
 */
#include "plugin/views/c_doc_allg_para.h"

#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/c_window_context.h"

c_doc_allg_para::c_doc_allg_para() : c_plugin_document(0, on_activate::bring_to_front) {}

c_doc_allg_para::~c_doc_allg_para() = default;

void c_doc_allg_para::take_context(c_window_context& context) {
  // A later context keeps its own group node.
  if (!m_group)
    m_group = std::move(context.group);
}

bool c_doc_allg_para::on_new_document() {
  if (!c_plugin_document::on_new_document())
    return false;
  if (m_group)
    set_title(m_group->caption);
  return true;
}
