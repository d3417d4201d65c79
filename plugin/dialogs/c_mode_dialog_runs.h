#pragma once
// The runs of the parameter-mode dialog and of the set-switch wait, as the plug-in's interface
// operations and the copy dialogs start them: each builds its dialog without a parent, runs it
// modally under the plug-in's language resources and answers what the caller needs of it.

#include <cstdint>

struct param_mode_run {
  bool ok;             // the dialog ended with OK (or closed itself as OK when leaving)
  bool save;           // leaving: the user chose to save the changes
  bool session_closed; // leaving: the device confirmed that its edit session is closed
};

/// Takes the device into the parameter mode for set (enter) or out of it (0 to 4).
param_mode_run run_parameter_mode_dialog(bool enter, uint16_t set);

/// Makes the device switch its active protection set to first and then to second, waiting
/// for each switch at most for the wait's time limit.
void run_set_switch_wait(uint16_t first, uint16_t second);
