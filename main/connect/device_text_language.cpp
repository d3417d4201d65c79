/*
 * Stores the language of the device texts under the machine-wide preferences key, or leaves the
 * stored one, as the rule says.
 */
#include "main/connect/device_text_language.h"

#include "common/registry/registry.h"
#include "language/c_language_dll.h"
#include "main/ui/app_messages.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"

namespace {
constexpr uint16_t German = 0x07;
} // namespace

void write_device_text_language(device_language_write rule) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path)) {
    halvane::app_message("Error : Language");
    return;
  }
  // Needs the key opened above. With always, a stored value is not looked at and is overwritten.
  if (rule == device_language_write::when_missing && registry.VerifyValue(prefs::language))
    return;
  const uint16_t language = c_language_dll("Halvane").get_language_id();
  const char* value = language == German ? prefs::language_german : prefs::language_english;
  if (!registry.Write(prefs::language, value))
    halvane::app_message("Error : Language");
  registry.Close();
}
