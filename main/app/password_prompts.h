#pragma once
// The parametrising password where the main program asks for it. Without a stored checksum
// every guarded action is refused before anything is asked: where none was ever stored the
// message says so and names the set-up, else message 61284 says the settings are damaged.

class halvane_app_port;

namespace password_prompts {

// The prompt before commands 33040, 33045, 33064 and 33065: true only after the right
// password was typed.
bool ask_password();

// The password command (33055 and the program-tree item): the change dialog.
void change_password();

// The password steps of entering parameter mode: the log-in dialog, then the comparison
// (a wrong password counts in the application and shows message 61290). true with the set
// the user chose in chosen_set.
bool ask_parameter_mode_password(halvane_app_port& app, int& chosen_set);

} // namespace password_prompts
