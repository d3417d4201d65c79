/*
 * Turns the stored language preference into the number of a text language and falls back to
 * English, with a message, when reading fails.
 */
#include "offline/module/language_preference.h"

#include "common/registry/registry.h"
#include "common/prefs/prefs_names.h"
#include "offline/firmware/fw_env_offline.h"
#include "offline/texts/language_names.h"
#include "platform/core/ui_port.h"

int32_t read_language_preference() {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path);
  CString language;
  if (!registry.Read(prefs::language, language)) {
    language = prefs::language_english;
    zov::message_box("Error : Language", fw::offline_box_caption, zov::mb::Ok);
  }
  registry.Close();
  // The comparison is case-sensitive, so "deutsch" gives English.
  return language == prefs::language_german ? offline_texts::german : offline_texts::english;
}
