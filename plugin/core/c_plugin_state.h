#pragma once
// The plug-in wide state that the interface's operations share with the documents, views and
// dialogs. One instance, all 0 when the library loads.

#include <cstdint>

namespace zov::gui {
class MdiFrame;
}

struct c_plugin_state {
  /// 1 while the host works on an offline parameter set, 0 while connected online; set only
  /// by c_dll_interface::set_offline_mode.
  int32_t offline = 0;
  /// The device accepted a written value; cleared when parameter mode is entered.
  int32_t changed = 0;
  /// A change needs a device restart; cleared when parameter mode is entered.
  int32_t restart_needed = 0;
  /// Computed when parameter mode is left; the parameter-mode dialog reads it.
  int32_t restart_dialog = 0;
  /// The host's main frame: parent of the frames the plug-in's documents make.
  zov::gui::MdiFrame* main_frame = nullptr;
};

c_plugin_state& plugin_state();
