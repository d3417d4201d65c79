#pragma once
// Test support: the interface language the user chose for the main program, where the
// language manager keeps it (HKEY_CURRENT_USER, the program's settings key). The device
// plug-in follows the same choice.

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"

#include <gtest/gtest.h>

namespace zov::test_support {

// Stores the language library's name ("ENG", "DEU", ...) as the user's choice.
inline void store_program_language(const char* language) {
  CRegistry registry(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, prefs::settings_key_path));
  ASSERT_TRUE(registry.Write(prefs::language, language));
}

} // namespace zov::test_support
