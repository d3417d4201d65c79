#pragma once
// Test support: the language the main program stores, which the plug-in's start follows.

#include "common/registry/registry.h"

#include <gtest/gtest.h>

namespace plugin_test {

inline void store_language(const char* name) {
  CRegistry registry(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, "Software\\ZOV\\Halvane\\Settings"));
  ASSERT_TRUE(registry.Write("Language", name));
}

} // namespace plugin_test
