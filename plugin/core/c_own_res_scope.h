#pragma once
// c_own_res_scope: the plug-in's own built-in resources as the current ones for the length of
// a block; leaving restores the resources that were current on entry.

#include "platform/core/resource_scope_port.h"

class c_own_res_scope {
public:
  c_own_res_scope();
  c_own_res_scope(const c_own_res_scope&) = delete;
  c_own_res_scope& operator=(const c_own_res_scope&) = delete;

private:
  zov::ResourceScope m_scope;
};
