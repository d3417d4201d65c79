#pragma once
// The installation's switch of the main program's companion buttons: the tool bar shows the
// record viewer's and the diagram editor's buttons while the REG_DWORD "Kelvara" under the
// Prefs key is non-zero. The installation switches them on where it put both programs beside
// the main program, and only where the value is missing: a stored value, whatever it holds,
// is the user's choice and stays.

#include <string>

namespace brenlow {

// The two programs as the build puts them into the program folder.
inline constexpr const char* companion_programs[] = {"Kelvara", "Pentrix"};

enum class companion_buttons {
  switched_on,   // "Kelvara" was missing and is 1 now
  kept,          // "Kelvara" is stored: nothing was touched
  not_installed, // a companion program is missing from the folder: nothing was touched
  failed,        // the value could not be stored
};

// Switches the buttons on when both companion programs lie in `program_folder` as programs
// and "Kelvara" is missing.
companion_buttons enable_companion_buttons(const std::string& program_folder);

} // namespace brenlow
