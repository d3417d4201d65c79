#pragma once
// c_para_file: copies of files between the relay's flash disk and the PC through the host's
// flash-file client (host services of version 2), in blocks of at most 8192 bytes, with the
// host's progress display. A device file is read up to max_file_size bytes; a longer one
// counts as unreadable, so a device that never ends a file cannot fill the PC.
//
// The raw copies tell their own failure in a message box and answer false. The copies of
// parameter sets answer a text for the user: empty when all went well, else what failed.
//
// No copy leaves half a file: a PC file is written to a hidden name and renamed when whole; a
// device file is written under a temporary name beside it (extension TMP) and renamed over
// the old one, so a failed write leaves the relay's file as it was. Only when the relay
// cannot rename is the user asked, loudly, whether to overwrite the file directly.
//
// A PC copy of a parameter set is a 74-byte header (name text, device-type text, the four
// software-version words of the relay it came from, 0xFFFF) followed by the device file.

#include "common/device_prefs/c_sw_version.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class dt_rpc_ffs;

class c_para_file {
public:
  static constexpr uint32_t max_file_size = 16u * 1024u * 1024u;
  static constexpr std::size_t header_size = 74;
  static constexpr int system_set = 0; // set kinds: 0 system set, 1 to 4 protection sets,
  static constexpr int all_sets = 5;   // 5 all five sets
  static constexpr std::string_view header_name = "PARAMETER_001";
  static constexpr std::string_view unknown_type_text = "DEVICE_TYP_UNKNOW";

  virtual ~c_para_file() = default;

  /// The 23-byte flash-disk name record of a parameter-set file in the folder PARAMS:
  /// "PARAMS" blank-padded to 8, three blanks, file_name blank-padded to 8 (longer names are
  /// cut), "CRC" and a zero byte.
  static std::string parameter_set_record(std::string_view file_name);
  /// The name record of a set's file: PARSYS0 for set 0, PARSET1 to PARSET4.
  static std::string set_record(int set);
  /// A blank-padded part of a name record without its padding.
  static std::string without_padding(std::string_view part);
  /// The 12-byte name record of a file in the flash disk's root: name and extension
  /// blank-padded to 8 and 3, and a zero byte.
  static std::string root_record(std::string_view name, std::string_view extension);

  /// The flash-file client of the host, or null (no host of version 2, or no client).
  static dt_rpc_ffs* flash_client();

  /// Copies the device file named by name_record into the PC file pc_path (replaced in one
  /// step). expected_size scales the progress display (bytes copied × 100 / expected_size).
  bool copy_device_to_pc(const std::string& name_record, const std::string& pc_path, uint16_t volume,
                         uint32_t expected_size);
  /// Copies the PC file pc_path into the device file named by name_record, replacing it only
  /// when the new one is whole.
  bool copy_pc_to_device(const std::string& pc_path, const std::string& name_record);

  // --- PC copies of parameter sets ---
  /// The device-type text of the header for a device type and a set kind.
  static std::string header_type_text(int32_t device_type, int kind);
  /// The header of a PC copy for a relay of device_type with version.
  static std::array<char, header_size> make_header(int32_t device_type, int kind, const dt_sw_version& version);
  /// Whether a copy made on a relay of version `file` may go into a relay of version `device`:
  /// the same version; or both 0.0.x with both bugfix words in {0, 1, 5} or both in {8..11}.
  static bool is_version_compatible(const dt_sw_version& file, const dt_sw_version& device);
  /// Checks the bytes of a PC copy of a set of kind for a relay of device_type and version:
  /// the empty text, and the device file's bytes in contents, when it may go into the relay;
  /// else the text for the user (contents untouched).
  static std::string check_set_copy_bytes(std::string_view bytes, int kind, int32_t device_type,
                                          const dt_sw_version& version, std::string& contents);

  /// Saves the device's set files to PC copies: kind 0 to 4 the file named in name_record
  /// into pc_path; kind 5 all five sets into pc_path with "_0" to "_4" put before its ".crc"
  /// (every set is read before any PC file is written).
  std::string copy_sets_to_pc(const std::string& name_record, const std::string& pc_path, int kind);
  /// Loads PC copies into the device's set files: kind 0 to 4 pc_path into the file named in
  /// name_record; kind 5 the five files name_0.crc to name_4.crc (any of them may be chosen),
  /// every one checked before the first is written, and the sets already written put back
  /// when a later one fails.
  std::string copy_sets_to_device(const std::string& name_record, const std::string& pc_path, int kind);

  // --- panel pictures: files in the root whose extension begins with "SL" ---
  /// The 11-character directory entries of the panel pictures on the device, in the device's
  /// order; false (with a message box) when there is no flash-file client.
  bool list_panel_pictures(std::vector<std::string>& entries);
  /// Deletes every panel picture but the entry keep (11 characters; empty: none kept).
  bool delete_panel_pictures(std::string_view keep = {});

  /// Writes bytes into the device file name_record as copy_pc_to_device does; the empty
  /// text when it is in place, else the text for the user.
  std::string write_device_file(const std::string& name_record, std::string_view bytes);

private:
  struct set_copy {
    std::string record;  // the device file
    std::string pc_path; // its PC copy
    int kind;            // the kind its header is checked against
  };
  static std::vector<set_copy> all_set_copies(const std::string& pc_path, bool choose_any);
  std::string save_set_copies(const std::vector<set_copy>& copies);
  std::string load_set_copies(const std::vector<set_copy>& copies);
  std::string check_set_copy(const set_copy& copy, int32_t device_type, const dt_sw_version& version,
                             std::string& contents) const;
};
