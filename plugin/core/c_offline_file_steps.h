#pragma once
// What the offline-file operations of the interface object and the two offline parameter-file
// dialogs do, without a user interface: each builds a CKUVParameter, runs its checks in order
// and tells the user through message boxes. Nothing reaches the device before every check
// has passed and every question was answered with Yes; a failed device read never touches a
// file.

#include <array>
#include <string>

namespace offline_file_steps {

/// Loads path and writes the system set and all protection sets into the device. A damaged
/// file, a file of another model and a failed write are each told.
void load_and_write(const std::string& path);

/// Reads every set from the device and saves them to path. true when the file was written.
bool read_and_save(const std::string& path);

// The saving dialog's OK.
enum class save_outcome {
  invalid_name, // no file can be made there: the dialog stays open
  saved,
  not_saved,    // the device read or the save failed (told)
};
save_outcome copy_device_to_file(const std::string& path);

// The loading dialog's choice: the system set and protection sets 1 to 4.
struct set_choice {
  bool system = false;
  std::array<bool, 4> protection{};
};

enum class copy_outcome {
  stopped,       // a check or a question stopped it: the dialog stays open
  written,
  write_failed,
};
copy_outcome copy_file_to_device(const std::string& path, const set_choice& choice);

/// true when a new file can be made beside path (its folder exists and takes files) and path
/// is no folder; nothing existing is touched.
bool can_create(const std::string& path);

} // namespace offline_file_steps
