/*
 * Decides whether the developer views are on by comparing one registry text exactly; the key is
 * verified before it is opened, and a failed read counts as off.
 */
#include "common/prefs/c_locale_language.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"

c_locale_language::~c_locale_language() = default;

int c_locale_language::is_developer_mode() const {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path))
    return 0;
  registry.Open(HKEY_LOCAL_MACHINE, prefs::key_path);
  CString text;
  const int read = registry.Read(prefs::developer, text);
  registry.Close();
  return read && text == prefs::developer_on ? 1 : 0;
}
