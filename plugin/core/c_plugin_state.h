#pragma once
// The plug-in wide state that the interface's operations share with the documents, views and
// dialogs. One instance, all 0 when the library loads.

#include <cstdint>
#include <optional>
#include <string>

namespace zov::gui {
class MdiFrame;
}

// A CAN device number written into the relay's edit session, which the relay takes only when
// the session is saved: the chosen slot (0..15), the slot states the bus scan stored for it and
// the slot the relay leaves (0..15; -1 when the current identifiers were no slot's).
struct c_pending_can_number {
  int slot = -1;
  std::optional<std::string> scan_states;
  int from_slot = -1;
};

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
  /// The CAN device number waiting for the relay's save; none outside such a change.
  std::optional<c_pending_can_number> pending_can_number;
  /// The host's main frame: parent of the frames the plug-in's documents make.
  zov::gui::MdiFrame* main_frame = nullptr;

  // The relay's configuration, set at log-in and at every fill of the program tree.
  int32_t relay_count = 0;         // output relays
  int32_t digital_input_count = 0; // digital inputs
  int32_t control_time_count = 0;  // control times
  // Digital inputs whose 0-based number lies strictly between these two are shown as "---".
  int32_t skipped_inputs_above = 0;
  int32_t skipped_inputs_below = 0;

  /// The mode of the last fill of the program tree; the parameter views read it.
  int32_t tree_mode = 0;
};

// The relay's configuration of the T model.
inline constexpr int32_t t_relay_count = 6;
inline constexpr int32_t t_digital_input_count = 26;
inline constexpr int32_t t_control_time_count = 5;
inline constexpr int32_t logic_function_count = 32;

/// Sets the relay's configuration counts of the T model.
void set_device_configuration(c_plugin_state& state);

c_plugin_state& plugin_state();
