#pragma once
// The stored sizes of the plug-in's windows: "Width" and "Height" (outer size of a window's
// frame, in pixels) under the window's own key below the plug-in's preferences in
// HKEY_LOCAL_MACHINE. A stored size counts only when both values exist and lie in 11..1000.

#include "common/prefs/prefs_names.h"

#include <optional>
#include <string>
#include <string_view>

struct c_window_size {
  int width = 0;
  int height = 0;
};

// The key below which every window of the plug-in keeps its settings.
inline constexpr std::string_view window_key_prefix = prefs::plugin_key_path;

// The smallest and largest stored width or height that is used.
inline constexpr int smallest_window_side = 11;
inline constexpr int largest_window_side = 1000;

/// The settings key of the window named window_name: the prefix, a backslash and the name.
std::string window_key(std::string_view window_name);

/// The size stored under key; none when the key or a value is missing, or a value lies outside
/// 11..1000. Reading never creates the key.
std::optional<c_window_size> read_window_size(const std::string& key);

/// Stores size under key, creating the key when it is missing. @return 1 when both values
/// were written, else 0.
int write_window_size(const std::string& key, c_window_size size);
