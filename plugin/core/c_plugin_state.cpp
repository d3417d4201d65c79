#include "plugin/core/c_plugin_state.h"

c_plugin_state& plugin_state() {
  static c_plugin_state state;
  return state;
}
