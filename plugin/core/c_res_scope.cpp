/*
 * Hands the language library to m_scope, which lives as long as the object.
 */
#include "plugin/core/c_res_scope.h"

#include "plugin/core/c_plugin_resources.h"

c_res_scope::c_res_scope() : m_scope(c_plugin_resources::language()) {}

c_res_scope::~c_res_scope() = default;
