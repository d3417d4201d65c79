#pragma once
// The service functions of the relay's flash disk: its disk information, and the test copy of
// protection set 1's file through a PC file into protection set 2's file. The copy overwrites
// a set on the relay, so it runs only in parameter mode and only after the user agreed; its
// PC file lies in a temporary folder (the system's unless the caller names one) and is
// removed afterwards.

#include <filesystem>

namespace service_test {

enum class outcome {
  done,
  host_too_old,      // the host offers no version-2 services
  no_flash_client,
  failed,            // the client or the copy reported a failure
  nothing_shown,     // the client answered but asked that nothing be shown
  outside_parameter_mode,
  declined,          // the user did not agree
};

/// Shows the flash disk's information (drive 0) in a box, or tells why it cannot.
outcome show_disk_info();

/// Copies PARAMS\PARSET1.CRC to a PC file in temp_folder and from there to
/// PARAMS\PARSET2.CRC, after asking the user.
outcome copy_parameter_set(const std::filesystem::path& temp_folder = std::filesystem::temp_directory_path());

} // namespace service_test
