#pragma once
// Test support for code that makes resources current and loads texts without a user
// interface: resource sets that are string tables, and a port over them that tests install
// for their lifetime. A lookup asks the current set, then the fallback set.

#include "platform/core/resource_scope_port.h"

#include <map>
#include <string>
#include <utility>

namespace zov::test_support {

class StringTableSet final : public ResourceSet {
public:
  StringTableSet() = default;
  StringTableSet(std::initializer_list<std::pair<const unsigned, std::string>> strings) : strings(strings) {}
  std::map<unsigned, std::string> strings;
};

class StringTablePort final : public ResourceScopePort {
public:
  // fallback: asked after the current set (a program's own table); may be null.
  explicit StringTablePort(StringTableSet* fallback = nullptr)
      : m_fallback(fallback), m_previous(install_resource_scope_port(this)) {}
  ~StringTablePort() override { install_resource_scope_port(m_previous); }
  StringTablePort(const StringTablePort&) = delete;
  StringTablePort& operator=(const StringTablePort&) = delete;

  ResourceSet* current() override { return m_current; }
  ResourceSet* set_current(ResourceSet* set) override { return std::exchange(m_current, set); }
  std::optional<std::string> find_string(unsigned id) override {
    for (ResourceSet* set : {m_current, static_cast<ResourceSet*>(m_fallback)})
      if (auto* table = dynamic_cast<StringTableSet*>(set))
        if (auto it = table->strings.find(id); it != table->strings.end())
          return it->second;
    return std::nullopt;
  }

private:
  ResourceSet* m_current = nullptr;
  StringTableSet* m_fallback;
  ResourceScopePort* m_previous;
};

} // namespace zov::test_support
