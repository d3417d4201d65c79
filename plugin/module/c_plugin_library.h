#pragma once
// c_plugin_library: the start and the end of the plug-in library in the host process. The
// loadable module keeps one instance for as long as it is loaded.
//
// Start: the plug-in's own resources join the host's resource chain, and the plug-in's
// language library ("Halvane_DLL", following the language the main program stores) is
// loaded; both are handed to the core, whose c_res_scope and c_own_res_scope make them
// current. The plug-in's window classes become creatable by name and its document templates
// ready for the device module, and its dialogs installed where the core opens them. End: all
// of it is taken back. A language library stays loaded for the life of the process.

#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/views/c_plugin_windows.h"
#include "plugin/views/c_tree_widget_sink.h"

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

private:
  c_plugin_windows m_windows;
  c_tree_sink_installation m_tree_sink;
  c_dialog_installation m_dialogs;
};
