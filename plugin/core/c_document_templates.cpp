#include "plugin/core/c_document_templates.h"

#include "plugin/core/plugin_ids.h"

#include <utility>

namespace {

constexpr c_template_slot slots[] = {
    {plugin_ids::slot::FieldParameters, "c_doc_allg_para", "c_view_allg_para"},
};

c_document_templates* installed = nullptr;

} // namespace

std::span<const c_template_slot> template_table() { return slots; }

c_document_templates* document_templates() { return installed; }

c_document_templates* install_document_templates(c_document_templates* templates) {
  return std::exchange(installed, templates);
}
