#include "plugin/views/c_plugin_windows.h"

#include "platform/gui/class_registry.h"
#include "plugin/views/c_doc_allg_para.h"
#include "plugin/views/c_view_allg_para.h"

// Each window class of the plug-in, under the name its template names.
struct c_plugin_windows::registrations {
  zov::gui::ClassRegistration<zov::gui::Document, c_doc_allg_para> allg_para_doc{"c_doc_allg_para"};
  zov::gui::ClassRegistration<zov::gui::View, c_view_allg_para> allg_para_view{"c_view_allg_para"};
};

c_plugin_windows::c_plugin_windows()
    : m_classes(std::make_unique<registrations>()), m_previous_templates(install_document_templates(&m_templates)) {}

c_plugin_windows::~c_plugin_windows() {
  install_document_templates(m_previous_templates);
  m_templates.remove();
}
