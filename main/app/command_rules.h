#pragma once
// When each command of the main program is enabled and whether it shows checked: one pure
// function of the program's situation, asked by every command's update handler each time the
// framework refreshes the menus and tool bars.

#include <cstdint>
#include <optional>
#include <string>

namespace halvane {

struct command_situation {
  int state = 0; // 0 not connected, 1 online, 2 offline
  bool parameter_mode = false;
  bool measuring = false;
  bool tool_bar_shown = true;
  // The device software version the plug-in's version-2 interface reports; none without it.
  std::optional<uint16_t> device_major;
  uint16_t device_minor = 0;
  // The shared preference "Language" (empty when missing); only the language commands read it.
  std::string stored_language;
};

struct command_state {
  bool enabled = true;
  std::optional<int> check; // none: the command shows no check state
};

// The state of command id; commands without a rule are always enabled.
command_state command_rule(unsigned id, const command_situation& situation);

// Copying parameter sets between the relay and the PC needs device software 2.08 or later.
bool device_can_copy_sets(const command_situation& situation);

} // namespace halvane
