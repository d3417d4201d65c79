#pragma once
// The dispatcher's registration with the session bus: an activation file in the user's data
// folder ($XDG_DATA_HOME, else ~/.local/share) under dbus-1/services, with which the bus
// starts the dispatcher ("/Automation") when a client calls its name and none runs.
// Registering writes that file (and the folders it needs); unregistering removes the file and
// those folders when they are left empty, so nothing of the registration stays.

#include <string>

namespace dispatcher::app {

// The activation file's full path.
std::string activation_file();

// The file's text for the program at program_path.
std::string activation_text(const std::string& program_path);

// Writes the file for the program; false with the file's path in *failed_path when it cannot
// (the folder cannot be made, the path cannot stand in the file).
bool register_activation(const std::string& program_path, std::string* failed_path);

// Removes the file and the folders registering made that are empty now; true when nothing of
// the registration is left (also when there was none).
bool unregister_activation(std::string* failed_path);

} // namespace dispatcher::app
