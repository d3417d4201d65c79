#pragma once
// The language of the device texts, as the shared preference "Language" chooses it.

#include <cstdint>

// Reads "Language" under HKEY_LOCAL_MACHINE "Software\ZOV\Halvane\Prefs" (creating the key
// when it is missing): "DEUTSCH" gives German (2), any other value English (1). A value
// that cannot be read gives English after the box "Error : Language".
int32_t read_language_preference();
