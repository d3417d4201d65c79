/*
 * Answers lookups of strings and pictures by asking providers one after another until one has an
 * entry. The current provider and the ordered chain lie in one process-wide state behind a mutex;
 * it holds plain pointers and owns nothing, so a provider must be removed before it is destroyed.
 * A static object at the end offers the same chain to headless code through the scope port.
 */
#include "platform/gui/resource_chain.h"

#include "platform/gui/resource_provider.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace zov::gui {

std::optional<std::string> ResourceProvider::find_bitmap(std::string_view) const { return std::nullopt; }
std::string ResourceProvider::name() const { return {}; }

std::optional<std::string> StringTable::find_string(unsigned id) const {
  const auto it = m_strings.find(id);
  if (it == m_strings.end())
    return std::nullopt;
  return it->second;
}

std::optional<std::string> StringTable::find_bitmap(std::string_view name) const {
  const auto it = m_bitmaps.find(name);
  if (it == m_bitmaps.end())
    return std::nullopt;
  return it->second;
}

namespace {

struct ChainState {
  std::mutex mutex;
  ResourceProvider* current = nullptr;
  std::vector<ResourceProvider*> chain;
};

// Built at the first call, so a provider may register from another file's static initialiser,
// whatever order those run in.
ChainState& state() {
  static ChainState s;
  return s;
}

// The providers a lookup asks, in order, without asking one twice.
std::vector<ResourceProvider*> lookup_order() {
  ChainState& s = state();
  std::lock_guard lock(s.mutex);
  std::vector<ResourceProvider*> order;
  // With B current and a chain of A, B, C the order is B, A, C. The list is a copy so that
  // providers are asked after the lock is released: one that calls back into the chain would
  // otherwise block on this non-recursive mutex.
  if (s.current)
    order.push_back(s.current);
  for (ResourceProvider* p : s.chain)
    if (p != s.current)
      order.push_back(p);
  return order;
}

template <class Find>
auto find_first(Find find) -> decltype(find(nullptr)) {
  // The first engaged result ends the search, so an empty text counts as found and hides later
  // providers.
  for (ResourceProvider* p : lookup_order())
    if (auto found = find(p))
      return found;
  return std::nullopt;
}

} // namespace

ResourceProvider* ResourceChain::current() {
  std::lock_guard lock(state().mutex);
  return state().current;
}

ResourceProvider* ResourceChain::set_current(ResourceProvider* provider) {
  std::lock_guard lock(state().mutex);
  return std::exchange(state().current, provider);
}

void ResourceChain::add(ResourceProvider* provider) {
  ChainState& s = state();
  std::lock_guard lock(s.mutex);
  if (provider && std::find(s.chain.begin(), s.chain.end(), provider) == s.chain.end())
    s.chain.push_back(provider);
}

void ResourceChain::remove(ResourceProvider* provider) {
  ChainState& s = state();
  std::lock_guard lock(s.mutex);
  std::erase(s.chain, provider);
  if (s.current == provider)
    s.current = nullptr;
}

void ResourceChain::use_one_of(ResourceProvider* chosen, ResourceProvider* other) {
  // Removing chosen before adding it moves it to the end: A, other, C becomes A, C, chosen. Each
  // step locks by itself, and removal also clears current if it was either table.
  remove(other);
  remove(chosen);
  add(chosen);
}

std::vector<ResourceProvider*> ResourceChain::chain() {
  std::lock_guard lock(state().mutex);
  return state().chain;
}

std::optional<std::string> ResourceChain::find_string(unsigned id) {
  return find_first([id](ResourceProvider* p) { return p->find_string(id); });
}

std::string ResourceChain::load_string(unsigned id) { return find_string(id).value_or(std::string()); }

std::optional<std::string> ResourceChain::find_bitmap(std::string_view name) {
  return find_first([name](ResourceProvider* p) { return p->find_bitmap(name); });
}

namespace {

// The resource-scope port of headless code on this chain. Every set handed around in a process
// with this layer is a provider; any other set counts as none.
class ChainScopePort final : public ResourceScopePort {
public:
  ResourceSet* current() override { return ResourceChain::current(); }
  ResourceSet* set_current(ResourceSet* set) override {
    return ResourceChain::set_current(dynamic_cast<ResourceProvider*>(set));
  }
  std::optional<std::string> find_string(unsigned id) override { return ResourceChain::find_string(id); }
};

// Installed while this library is loaded: there is one chain per process.
class ChainScopePortInstallation {
public:
  ChainScopePortInstallation() : m_previous(install_resource_scope_port(&m_port)) {}
  // Puts the earlier port back, so that no installed pointer to m_port outlives it.
  ~ChainScopePortInstallation() { install_resource_scope_port(m_previous); }
  ChainScopePortInstallation(const ChainScopePortInstallation&) = delete;
  ChainScopePortInstallation& operator=(const ChainScopePortInstallation&) = delete;

private:
  // Declared before m_previous, whose initialiser hands out this member's address.
  ChainScopePort m_port;
  ResourceScopePort* m_previous;
};

const ChainScopePortInstallation g_scope_port;

} // namespace

} // namespace zov::gui
