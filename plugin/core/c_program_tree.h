#pragma once
// The plug-in's items of the main program's program tree: for each fill mode, which windows
// and dialogs the tree offers, in which folders, with which pictures and item codes. Which
// items show depends on the relay's software version, online or offline work, the parameter
// mode and the developer preference.

#include <cstdint>

class c_dll_module;
class c_tree_sink;
struct c_plugin_state;

// The fill modes the host asks for.
namespace tree_mode {
inline constexpr int32_t Online = 0;
inline constexpr int32_t SystemSet = 1;          // parameter mode, system parameters
inline constexpr int32_t FirstProtectionSet = 2; // parameter mode, protection sets 1 to 4:
inline constexpr int32_t LastProtectionSet = 5;  // modes 2 to 5
inline constexpr int32_t Offline = 6;
} // namespace tree_mode

/// Sets the device configuration counts and the tree mode in state, then puts the root item
/// and the items of mode into sink; module (null when none is logged in) tells whether
/// parameter mode is on. Any mode outside 0 to 6 shows the root item alone.
void fill_program_tree(int32_t mode, c_tree_sink& sink, c_plugin_state& state, const c_dll_module* module);
