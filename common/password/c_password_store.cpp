/*
 * Reduces a typed password to a checksum and compares it with the value kept in the registry. A
 * check runs from check() through read_stored(), which turns the no-password marker into "nothing
 * stored", to matches(), so the marker's number never counts as a password's checksum. Registry
 * values are fetched again on each call; nothing is cached in between.
 */
#include "common/password/c_password_store.h"

#include "binfile/dt_crc.h"
#include "common/password/c_secret_text.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"

#include <string>

namespace password {

uint32_t checksum_of_bytes(std::string_view cp1252) {
  dt_crc32 crc;
  return crc.compute(reinterpret_cast<const unsigned char*>(cp1252.data()), int(cp1252.size()));
}

uint32_t checksum(const c_secret_text& typed) { return checksum_of_bytes(typed.view()); }

uint32_t no_password_marker() {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  // Starts as the default, so a missing key leaves 0x5B1E07C4 in force.
  unsigned long marker = default_marker;
  if (registry.VerifyKey(HKEY_LOCAL_MACHINE, marker_key_path))
    registry.Read(marker_setting, marker);
  registry.Close();
  return uint32_t(marker);
}

namespace {

// "PWD" as it stands, the marker too; nothing when it cannot be read.
std::optional<uint32_t> read_stored_value() {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path);
  unsigned long stored = 0;
  const bool read = registry.Read(prefs::password, stored) != 0;
  registry.Close();
  if (!read)
    return std::nullopt;
  return uint32_t(stored);
}

bool value_stored() {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path);
  const bool stored = registry.VerifyValue(prefs::password) != 0;
  registry.Close();
  return stored;
}

} // namespace

bool marker_stored() {
  const std::optional<uint32_t> stored = read_stored_value();
  return stored && *stored == no_password_marker();
}

std::optional<uint32_t> read_stored() {
  const std::optional<uint32_t> stored = read_stored_value();
  if (stored && *stored == no_password_marker())
    return std::nullopt;
  return stored;
}

// A value that exists but cannot be read gives false: value_stored() is true and marker_stored()
// has nothing to compare.
bool none_set() { return !value_stored() || marker_stored(); }

bool write_stored(uint32_t checksum) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path);
  const bool written = registry.Write(prefs::password, static_cast<unsigned long>(checksum)) == 0;
  registry.Close();
  return written;
}

bool matches(const c_secret_text& typed, std::optional<uint32_t> stored) {
  // A refused overlong text is left empty, so without too_long() its checksum would be 0xFFFFFFFF
  // and would match that stored value.
  return stored && !typed.too_long() && checksum(typed) == *stored;
}

bool check(const c_secret_text& typed) { return matches(typed, read_stored()); }

bool change_allowed(const c_secret_text& old_password, const c_secret_text& new_password,
                    const c_secret_text& repetition, std::optional<uint32_t> stored) {
  // Two overlong entries both have empty views and would compare equal; the old password's length
  // is tested in matches().
  return !old_password.empty() && !new_password.empty() && !new_password.too_long() && !repetition.too_long() &&
         new_password.view() == repetition.view() && matches(old_password, stored);
}

} // namespace password
