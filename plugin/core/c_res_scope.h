#pragma once
// c_res_scope: the plug-in's language library as the current resources for the length of a
// handler, so its texts and dialogs come in the user's language. Without a language
// library the current resources stay in place. Leaving restores exactly the resources that
// were current on entry, so scopes nest.

#include "platform/core/resource_scope_port.h"

class c_res_scope {
public:
  c_res_scope();
  virtual ~c_res_scope();
  c_res_scope(const c_res_scope&) = delete;
  c_res_scope& operator=(const c_res_scope&) = delete;

private:
  zov::ResourceScope m_scope;
};
