#pragma once
// c_para_file: copies of files between the relay's flash disk and the PC through the host's
// flash-file client (host services of version 2), in blocks of at most 8192 bytes, with the
// host's progress display. Each copy tells its own failure in a message box and answers
// false. A device file is read up to max_file_size bytes; a longer one counts as unreadable,
// so a device that never ends a file cannot fill the PC.

#include <cstdint>
#include <string>
#include <string_view>

class dt_rpc_ffs;

class c_para_file {
public:
  static constexpr uint32_t max_file_size = 16u * 1024u * 1024u;

  /// The 23-byte flash-disk name record of a parameter-set file in the folder PARAMS:
  /// "PARAMS" blank-padded to 8, three blanks, file_name blank-padded to 8 (longer names are
  /// cut), "CRC" and a zero byte.
  static std::string parameter_set_record(std::string_view file_name);

  /// The flash-file client of the host, or null (no host of version 2, or no client).
  static dt_rpc_ffs* flash_client();

  /// Copies the device file named by name_record into the PC file pc_path (replaced in one
  /// step). expected_size scales the progress display (bytes copied × 100 / expected_size).
  bool copy_device_to_pc(const std::string& name_record, const std::string& pc_path, uint16_t volume,
                         uint32_t expected_size);
  /// Copies the PC file pc_path into the device file named by name_record; a copy that fails
  /// part-way deletes the device file.
  bool copy_pc_to_device(const std::string& pc_path, const std::string& name_record);
};
