#pragma once
// The framework profile of the main program: per-user values under HKEY_CURRENT_USER
// "Software\ZOV Halvane\Halvane Soft\<section>" (prefs::profile_key followed by the
// application's name), as the framework keeps them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app_profile {

// "Software\ZOV Halvane\Halvane Soft\<section>"
std::string section_path(std::string_view section);

// A REG_DWORD entry of a section, or nothing when it cannot be read. Nothing is created.
std::optional<int32_t> get_int(std::string_view section, const char* entry);
bool write_int(std::string_view section, const char* entry, int32_t value);
bool write_binary(std::string_view section, const char* entry, const std::vector<uint8_t>& bytes);

} // namespace app_profile
