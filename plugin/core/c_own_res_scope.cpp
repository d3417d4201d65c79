/*
 * Opens the scope on the resources that c_plugin_resources::own() gives.
 */
#include "plugin/core/c_own_res_scope.h"

#include "plugin/core/c_plugin_resources.h"

c_own_res_scope::c_own_res_scope() : m_scope(c_plugin_resources::own()) {}
