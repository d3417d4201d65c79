#pragma once
// The language of the offline libraries' texts in the shared preferences, which the routing
// lists' engine on the PC needs (c_pc_parameter_engine): stored, or removed.

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"

#include <gtest/gtest.h>

namespace plugin_test {

inline void store_text_language(bool stored = true) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  if (stored)
    registry.Write(prefs::language, prefs::language_german);
  else
    registry.DeleteValue(prefs::language);
  registry.Close();
}

} // namespace plugin_test
