#pragma once
// The dispatcher's registration with the session bus: an activation file in the user's data
// folder ($XDG_DATA_HOME, else ~/.local/share) under dbus-1/services, with which the bus
// starts the dispatcher ("/Automation") when a client calls its name and none runs.
// Registering writes that file (and the folders it needs) by the suite's one writer and notes in
// the file how many of those folders it made; a link at its place is replaced, never written
// through, and a file of another service there is left and reported. Unregistering removes the
// file only when it is the dispatcher's own (a regular file of at most 4096 bytes naming the
// dispatcher's bus name alone; its lines may end with LF or CR LF; a longer file is another's)
// and then, of the folders registering made, those that are empty. A folder that was there
// before, a file of someone else, a link and anything that is not a regular file stay where
// they are.

#include <optional>
#include <string>

namespace dispatcher::app {

// Why registering or unregistering failed: the activation file's path and the error number
// (an errno value, or NotRegularFile).
struct ActivationFailure {
  std::string path;
  int error = 0;
};

// Something that is not a regular file (a FIFO, a device, a socket) stands at the file's place.
inline constexpr int NotRegularFile = -1;
// A file of another service (its "Name=" is not the dispatcher's) stands at the file's place.
inline constexpr int AnotherServicesFile = -2;

// The activation file's full path.
std::string activation_file();

// The file's text for the program at program_path; made_folders: how many of the folders
// from the data folder down to the file's folder registering made (0 to 3).
std::string activation_text(const std::string& program_path, int made_folders = 0);

// What the text of a file found at the activation file's place says: whether it is the
// dispatcher's own (its header, and no other service named), whether it names another service
// on a "Name=" line, and how many folders its note says registering made (0 unless it is the
// dispatcher's own and the count is one registering can make). Lines end with LF or CR LF.
struct StoredActivation {
  bool own = false;
  bool other_service = false;
  int made_folders = 0;
};
StoredActivation read_stored_activation(const std::string& text);

// Writes the file for the program; the failure when it cannot (the folder cannot be made,
// the path cannot stand in the file, something not a file stands at its place).
std::optional<ActivationFailure> register_activation(const std::string& program_path);

// Removes the dispatcher's own file and the empty folders registering made; the failure when
// the file could not be read or removed (nothing of the dispatcher's registration there, or
// something else at its place, is none).
std::optional<ActivationFailure> unregister_activation();

} // namespace dispatcher::app
