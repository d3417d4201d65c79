#include "plugin/views/c_view_logik.h"

#include "common/list/list_item.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_window_documents.h"
#include "plugin/views/view_keys.h"

namespace {

using namespace plugin_ids::text;

constexpr view_column LogicColumns[] = {
    {LogicColumn, LVCFMT_LEFT, 100},
    {LogicOutputColumn, LVCFMT_LEFT, 200},
};

} // namespace

c_view_logik::c_view_logik() : c_state_view(view_key::logik, plugin_ids::text::LogicStatus) {}

c_state_data* c_view_logik::document_data() const {
  auto* doc = dynamic_cast<c_doc_logik*>(document());
  return doc ? &doc->data() : nullptr;
}

c_state_list_layout c_view_logik::layout(c_state_data& data) const {
  return logic_list_layout(static_cast<c_logik_data&>(data));
}

std::span<const view_column> c_view_logik::columns() const { return LogicColumns; }

// The rows are the functions in order; the request names the function, and the routing
// window's document takes it with the request.
void c_view_logik::open_row(int row) {
  if (c_dll_module* module = device_module())
    module->open_logik_rangierung(row);
}
