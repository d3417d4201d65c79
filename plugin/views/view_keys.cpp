/*
 * Turns a view's short key into its settings path.
 */
#include "plugin/views/view_keys.h"

#include "plugin/core/c_window_sizes.h"

std::string view_settings_key(std::string_view key) { return key.empty() ? std::string() : window_key(key); }
