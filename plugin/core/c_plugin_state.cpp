/*
 * Creates the one shared state on first use; set_device_configuration rewrites its configuration
 * counts and leaves the other fields alone.
 */
#include "plugin/core/c_plugin_state.h"

c_plugin_state& plugin_state() {
  static c_plugin_state state;
  return state;
}

void set_device_configuration(c_plugin_state& state) {
  state.relay_count = t_relay_count;
  state.digital_input_count = t_digital_input_count;
  state.control_time_count = t_control_time_count;
  state.skipped_inputs_above = 0;
  state.skipped_inputs_below = 0;
}
