/*
 * Fits the signal relays into the general state view by giving it their data, list layout and
 * columns. The base asks for these through the overrides, and an opened row leads on to the
 * routing window of its relay.
 */
#include "plugin/views/c_view_relais.h"

#include "common/list/list_item.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_window_documents.h"
#include "plugin/views/view_keys.h"

namespace {

using namespace plugin_ids::text;

constexpr view_column RelayColumns[] = {
    {RelayColumn, LVCFMT_LEFT, 75},
    {RelayFunctionColumn, LVCFMT_LEFT, 200},
    {UsageColumn, LVCFMT_RIGHT, 75},
    {MinimumHoldTime, LVCFMT_RIGHT, 75},
    {AcknowledgeColumn, LVCFMT_RIGHT, 75},
};

} // namespace

c_view_relais::c_view_relais() : c_state_view(view_key::relais, plugin_ids::text::SignalRelays) {}

c_state_data* c_view_relais::document_data() const {
  auto* doc = dynamic_cast<c_doc_relais*>(document());
  return doc ? &doc->data() : nullptr;
}

// The cast is unchecked, so data has to be the relay data that document_data() takes from the
// document.
c_state_list_layout c_view_relais::layout(c_state_data& data) const {
  return relay_list_layout(static_cast<c_relais_data&>(data));
}

std::span<const view_column> c_view_relais::columns() const { return RelayColumns; }

// The rows are the relays in order.
void c_view_relais::open_row(int row) {
  // The zero-based row is passed on as the relay index; row 0 is K11.
  if (c_dll_module* module = device_module())
    module->open_relais_rangierung(uint16_t(row));
}
