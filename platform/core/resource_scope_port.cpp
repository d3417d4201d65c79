#include "platform/core/resource_scope_port.h"

#include <atomic>

namespace zov {
namespace {

// Without a user interface there are no resources; the current set is only remembered, so
// scopes still restore what they found.
class HeadlessResourcePort final : public ResourceScopePort {
public:
  ResourceSet* current() override { return m_current.load(); }
  ResourceSet* set_current(ResourceSet* set) override { return m_current.exchange(set); }
  std::optional<std::string> find_string(unsigned) override { return std::nullopt; }

private:
  std::atomic<ResourceSet*> m_current{nullptr};
};

HeadlessResourcePort g_headless_scopes;
std::atomic<ResourceScopePort*> g_scope_port{nullptr};

} // namespace

ResourceScopePort& resource_scope_port() {
  ResourceScopePort* port = g_scope_port.load();
  return port ? *port : g_headless_scopes;
}

ResourceScopePort* install_resource_scope_port(ResourceScopePort* port) { return g_scope_port.exchange(port); }

std::string load_string(unsigned id) { return resource_scope_port().find_string(id).value_or(std::string()); }

ResourceScope::ResourceScope(ResourceSet* set) : m_saved(resource_scope_port().current()) {
  if (set)
    resource_scope_port().set_current(set);
}

ResourceScope::~ResourceScope() { resource_scope_port().set_current(m_saved); }

} // namespace zov
