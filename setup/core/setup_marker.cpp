#include "setup/core/setup_marker.h"

#include "common/password/c_password_store.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"

namespace brenlow {

uint32_t setup_marker() {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  unsigned long marker = default_marker;
  if (registry.VerifyKey(HKEY_LOCAL_MACHINE, settings_key_path))
    registry.Read(marker_setting, marker);
  registry.Close();
  return uint32_t(marker);
}

bool setup_allowed() {
  const std::optional<uint32_t> stored = password::read_stored();
  return stored && *stored == setup_marker();
}

first_run prepare_first_run() {
  const uint32_t marker = setup_marker();
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path))
    return first_run::failed;
  first_run result = first_run::set_up;
  unsigned long stored = 0;
  if (registry.VerifyValue(prefs::password)) {
    if (!registry.Read(prefs::password, stored) || uint32_t(stored) != marker)
      result = first_run::done;
  } else if (registry.Write(prefs::password, static_cast<unsigned long>(marker)) != 0) {
    result = first_run::failed;
  }
  registry.Close();
  return result;
}

} // namespace brenlow
