#pragma once
// Which module's resources are current, and where a lookup falls back to.
//
// Lookups ask the current provider first (the language library, or the module a scope made
// current), then every provider of the chain in the order they were added (the program's
// own table, then each loaded plug-in), as the system's framework searches its resource
// handle and then its chain of extension libraries. One chain per process.

#include "platform/core/resource_scope_port.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov::gui {

class ResourceProvider;

class ResourceChain {
public:
  /// The current provider, or null.
  static ResourceProvider* current();
  /// Makes provider current (null: none) and answers the previous one.
  static ResourceProvider* set_current(ResourceProvider* provider);

  /// Appends provider to the chain (not owned). A provider already in it keeps its place.
  static void add(ResourceProvider* provider);
  /// Takes provider out of the chain; when it is current, no provider stays current.
  static void remove(ResourceProvider* provider);
  static std::vector<ResourceProvider*> chain();
  /// Of a program's two built-in tables, puts the one of the language in use (chosen) into
  /// the chain and takes the other (other) out.
  static void use_one_of(ResourceProvider* chosen, ResourceProvider* other);

  /// The text of string id: the current provider, then the chain.
  static std::optional<std::string> find_string(unsigned id);
  /// find_string, or an empty text.
  static std::string load_string(unsigned id);
  /// The encoded picture of bitmap name: the current provider, then the chain.
  static std::optional<std::string> find_bitmap(std::string_view name);
};

// Makes a provider current for its lifetime and then restores the one that was current; the
// same scope as headless code uses, since this layer implements the resource-scope port.
using ResourceScope = zov::ResourceScope;

} // namespace zov::gui
