/*
 * Starts the routing base with the relay count held within 0 to 30, so 40 becomes 30.
 */
#include "plugin/views/c_doc_relais_rangierung.h"

#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_ids.h"

#include <algorithm>

c_doc_relais_rangierung::c_doc_relais_rangierung()
    : c_routing_document(plugin_ids::text::RelayRouting, "c_view_relais_rangierung",
                         std::clamp(plugin_state().relay_count, 0, RelayRoom)) {}
