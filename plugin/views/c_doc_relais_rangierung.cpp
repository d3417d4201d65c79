#include "plugin/views/c_doc_relais_rangierung.h"

#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"

#include <algorithm>

c_doc_relais_rangierung::c_doc_relais_rangierung()
    : c_routing_document(plugin_ids::text::RelayRouting, "c_view_relais_rangierung",
                         std::clamp(plugin_state().relay_count, 0, RelayRoom)) {
  take_current_item();
}

int c_doc_relais_rangierung::take_current_item() {
  if (c_dll_module* module = device_module())
    m_relay_number = module->get_relay_number();
  return m_relay_number;
}
