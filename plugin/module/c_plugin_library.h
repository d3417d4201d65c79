#pragma once
// c_plugin_library: the start and the end of the plug-in library in the host process. The
// loadable module keeps one instance for as long as it is loaded.
//
// Start: the plug-in's own resources join the host's resource chain, and the plug-in's
// language library ("Halvane_DLL", following the language the main program stores) is
// loaded and kept as the resources that c_res_scope makes current. End: the own resources
// leave the chain again. A language library stays loaded for the life of the process.

namespace zov::gui {
class ResourceProvider;
}

class c_plugin_library {
public:
  c_plugin_library();
  ~c_plugin_library();
  c_plugin_library(const c_plugin_library&) = delete;
  c_plugin_library& operator=(const c_plugin_library&) = delete;

  /// The language library loaded at the start, or null when none was found.
  static zov::gui::ResourceProvider* language_resources();
  /// The plug-in's built-in (German) resources.
  static zov::gui::ResourceProvider& own_resources();
};
