/*
 * Hands the routing base class its text id, view name and logic function count.
 */
#include "plugin/views/c_doc_logik_rangierung.h"

#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_ids.h"

c_doc_logik_rangierung::c_doc_logik_rangierung()
    : c_routing_document(plugin_ids::text::LogicRouting, "c_view_logik_rangierung", logic_function_count) {}
