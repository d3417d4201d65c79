#pragma once
// What the copy dialogs do when their buttons are pressed, without the windows: the checks
// and questions before a set is written, the copy within the relay on the flash-file road,
// and saving and loading parameter sets as PC copies (.crc files). The windows the flows open
// (warning, animation, set-switch wait, device reset, restart) are reached through
// c_copy_flow_view, so tests can answer them.

#include <cstdint>
#include <string>

class c_copy_flow_view {
public:
  virtual ~c_copy_flow_view() = default;
  /// The copy warning for set; info_text 0 warns of the active set, else the text's id.
  /// @return true when the user went on (OK).
  virtual bool confirm_warning(uint16_t set, unsigned info_text) = 0;
  /// Starts (running) or stops the copy animation; loading shows the loading animation.
  virtual void animate(bool running, bool loading) = 0;
  /// Makes the relay switch to first and then back to second, so it loads second anew.
  virtual void run_set_switch(uint16_t first, uint16_t second) = 0;
  /// Asks the relay to restart (argument of the restart request); true when it took it.
  virtual bool run_device_reset(int32_t argument) = 0;
  /// Waits for the relay's restart.
  virtual void run_restart() = 0;
};

namespace copy_flows {

inline constexpr int AllSetsKind = 5;
inline constexpr int32_t ResetRelay = 1;  // the restart argument after loading system or all sets
inline constexpr int32_t ResetPanel = 3;  // after loading a panel picture

/// The checks before protection set target is written: source and target the same (when
/// source is not 0), the active set while switching is off, the warning for the active set.
/// @return true to go on; active_overwritten tells whether the set switch must follow.
bool confirm_set_copy(c_copy_flow_view& view, uint16_t source, uint16_t target, bool& active_overwritten);

/// Copies protection set source onto target on the flash-file road, after the checks.
void copy_within_device(c_copy_flow_view& view, uint16_t source, uint16_t target);

/// Saves set kind (0 system, 1..4, 5 all) to a PC file the user chooses.
void save_sets_to_pc(c_copy_flow_view& view, int kind);
/// Loads set kind from a PC file the user chooses, after the checks and warnings; then the
/// set switch or the relay's reset and restart.
void load_sets_from_pc(c_copy_flow_view& view, int kind);

/// The data folder the file choices start in, made when missing (its last level only).
std::string data_folder();

} // namespace copy_flows
