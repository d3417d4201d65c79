/*
 * Decides from the stored password value whether set-up may run, and puts the no-password marker
 * there when the value is missing.
 */
#include "setup/core/setup_marker.h"

#include "common/password/c_password_store.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"

namespace brenlow {

bool setup_allowed() { return password::marker_stored(); }

first_run prepare_first_run() {
  const uint32_t marker = password::no_password_marker();
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path))
    return first_run::failed;
  first_run result = first_run::set_up;
  unsigned long stored = 0;
  if (registry.VerifyValue(prefs::password)) {
    // A value that exists but cannot be read counts as a password, so it is neither overwritten
    // nor opened to set-up.
    if (!registry.Read(prefs::password, stored) || uint32_t(stored) != marker)
      result = first_run::done;
  } else if (registry.Write(prefs::password, static_cast<unsigned long>(marker)) != 0) {
    result = first_run::failed;
  }
  registry.Close();
  return result;
}

} // namespace brenlow
