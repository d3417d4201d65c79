#pragma once
// The plug-in's two resource sets as its core sees them: the language library of the user's
// language (null when none was found) and the plug-in's own built-in texts. The module's start
// hands them over and takes them back at its end; until then both are null, and the scopes
// leave the current resources in place.

namespace zov {
class ResourceSet;
}

class c_plugin_resources {
public:
  /// Keeps the sets the scopes make current (null: none).
  static void set(zov::ResourceSet* language, zov::ResourceSet* own);
  /// The language library, or null.
  static zov::ResourceSet* language();
  /// The plug-in's own built-in resources, or null.
  static zov::ResourceSet* own();
};
