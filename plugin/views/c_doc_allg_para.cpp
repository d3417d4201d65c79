#include "plugin/views/c_doc_allg_para.h"

#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/plugin_entry.h"

c_doc_allg_para::c_doc_allg_para() : c_plugin_document(0, on_activate::bring_to_front) {
  if (c_dll_module* module = device_module())
    m_group = module->take_para_group();
}

c_doc_allg_para::~c_doc_allg_para() = default;

bool c_doc_allg_para::on_new_document() {
  if (!c_plugin_document::on_new_document())
    return false;
  if (m_group)
    set_title(m_group->caption);
  return true;
}
