#pragma once
// The no-password-yet marker: the value the installation stores as "PWD" (HKEY_LOCAL_MACHINE
// "Software\ZOV\Halvane\PWD") before the set-up tool has run. The marker itself is a setting,
// REG_DWORD "SetupMarker" under HKEY_LOCAL_MACHINE "Software\ZOV\Brenlow", 0x5B1E07C4 when it
// is not set; the installation and the set-up tool read it from the same place.

#include <cstdint>

namespace brenlow {

inline constexpr char settings_key_path[] = "Software\\ZOV\\Brenlow";
inline constexpr char marker_setting[] = "SetupMarker";
inline constexpr uint32_t default_marker = 0x5B1E07C4;

// The marker in force: the setting, else the default.
uint32_t setup_marker();

// The set-up tool may run only while "PWD" holds the marker (a missing value never does).
bool setup_allowed();

// What the installation's first-run step found and did.
enum class first_run {
  set_up,    // "PWD" holds the marker (stored just now when the value was missing): run the tool
  done,      // "PWD" holds a checksum: nothing was touched
  failed,    // the marker could not be stored
};

// The installation's step before the main program starts: stores the marker when "PWD" does
// not exist, and never changes a stored value.
first_run prepare_first_run();

} // namespace brenlow
