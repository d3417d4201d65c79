/*
 * Reads and writes single per-user profile entries; each call builds the key path with
 * section_path() and uses a CRegistry of its own, so no state is shared between calls.
 */
#include "common/prefs/app_profile.h"

#include "common/registry/registry.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"

namespace app_profile {

std::string section_path(std::string_view section) {
  return std::string("Software\\") + prefs::profile_key + "\\" + prefs::application_name + "\\" + std::string(section);
}

std::optional<int32_t> get_int(std::string_view section, const char* entry) {
  CRegistry registry(HKEY_CURRENT_USER);
  const std::string path = section_path(section);
  // Checked first so that reading a section that does not exist leaves the registry unchanged.
  if (!registry.VerifyKey(HKEY_CURRENT_USER, path.c_str()))
    return std::nullopt;
  int value = 0;
  // Returning nothing here keeps an unreadable entry apart from a stored 0.
  if (!registry.Read(entry, value))
    return std::nullopt;
  return int32_t(value);
}

bool write_int(std::string_view section, const char* entry, int32_t value) {
  CRegistry registry(HKEY_CURRENT_USER);
  // The write is attempted only when the section's key could be opened or created.
  return registry.OpenOrCreate(HKEY_CURRENT_USER, section_path(section).c_str()) &&
         registry.Write(entry, int(value)) != 0;
}

bool write_binary(std::string_view section, const char* entry, const std::vector<uint8_t>& bytes) {
  CRegistry registry(HKEY_CURRENT_USER);
  return registry.OpenOrCreate(HKEY_CURRENT_USER, section_path(section).c_str()) &&
         registry.WriteBinary(entry, bytes.data(), static_cast<unsigned long>(bytes.size())) != 0;
}

} // namespace app_profile
