#include "plugin/views/c_doc_allg_para.h"

#include "platform/gui/child_frame.h"
#include "platform/gui/view.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/plugin_entry.h"

c_doc_allg_para::c_doc_allg_para() {
  if (c_dll_module* module = device_module())
    m_group = module->take_para_group();
}

c_doc_allg_para::~c_doc_allg_para() {
  if (c_dll_module* module = device_module())
    module->forget_document(this);
}

bool c_doc_allg_para::on_new_document() {
  if (!Document::on_new_document())
    return false;
  if (m_group)
    set_title(m_group->caption);
  return true;
}

int c_doc_allg_para::doc_command(unsigned code) {
  switch (code) {
  case activate:
    if (zov::gui::View* view = first_view())
      if (auto* frame = dynamic_cast<zov::gui::ChildFrame*>(view->parent_frame())) {
        frame->show();
        frame->activate();
      }
    return 1;
  case close:
    on_close_document(); // deletes this document
    return 1;
  default:
    return 0;
  }
}
