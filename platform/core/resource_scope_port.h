#pragma once
// The resource-scope port: which module's resources (string tables, pictures, dialogs) are the
// current ones, for code without a user interface of its own (the device plug-in's core). The
// GUI layer implements it over its resource chain and installs it while it is loaded; without
// it a headless port keeps track of the current set and finds no texts. Tests install their
// own port.

#include <optional>
#include <string>

namespace zov {

// A module's set of resources. What it holds is the business of the layer that implements the
// port; headless code only passes it around.
class ResourceSet {
public:
  virtual ~ResourceSet() = default;
};

class ResourceScopePort {
public:
  virtual ~ResourceScopePort() = default;

  /// The set that is current now, or null.
  virtual ResourceSet* current() = 0;

  /// Makes set current (null: none). @return the set that was current.
  virtual ResourceSet* set_current(ResourceSet* set) = 0;

  /// The UTF-8 text of string id: the current set first, then the sets the process added.
  /// @return nothing when no set has the string.
  virtual std::optional<std::string> find_string(unsigned id) = 0;
};

// The port in use: the installed one, else the headless one.
ResourceScopePort& resource_scope_port();

// Installs a port (not owned); nullptr restores the headless one. Returns the previous one.
ResourceScopePort* install_resource_scope_port(ResourceScopePort* port);

// The text of string id through the port, or an empty text.
std::string load_string(unsigned id);

// Makes a set current for its lifetime and then restores the set that was current on entry,
// so scopes nest. A null set leaves the current one in place (a module without a language
// library keeps using the resources that are current).
class ResourceScope {
public:
  explicit ResourceScope(ResourceSet* set);
  ~ResourceScope();
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

private:
  ResourceSet* m_saved;
};

} // namespace zov
