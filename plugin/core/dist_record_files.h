#pragma once
// The disturbance records as names: the text of a record's tree item and what a dropped item
// text gives back (name, extension, value), the relay's 12-byte name of a record file, and the
// copy of a record file into a PC folder. A record name comes from the relay, so it reaches a
// PC path only when it is a plain short file name.

#include "interfaces/dt_rpc_kuv.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dist_records {

inline constexpr std::size_t max_name_length = 8;
inline constexpr std::size_t max_extension_length = 3;

struct record_text {
  std::string name;
  std::string extension;
  int32_t value = 0; // the size the copy expects
};

/// "REC00001DSB" -> "REC00001 DSB": a blank before "DSB" when it follows the first character
/// without one.
std::string split_extension(std::string name);

/// The tree item text of a record: name, value, unit, date and time.
std::string item_text(const std::string& name, int32_t value, const dt_kuv_clock& clock, std::string_view unit);

/// The first two words of an item text and the third read as a decimal number (0 when it is
/// not one). Nothing when the text has no second word.
std::optional<record_text> parse_item_text(std::string_view text);

/// Whether part can stand in a PC file name: not empty, at most max_length characters, no
/// separators, drive colon, control characters, leading dot or "..".
bool is_plain_name(std::string_view part, std::size_t max_length);
bool is_plain_record(const record_text& record);

/// "NAME.EXT", the file name on the relay and on the PC.
std::string file_name(const record_text& record);

/// The relay's name of a record file: name blank-padded to 8, extension to 3, a zero byte.
std::string device_record_name(const record_text& record);

/// folder joined with the record's file name; nothing for an empty folder or a record name
/// that is not plain.
std::optional<std::string> pc_path(std::string_view folder, const record_text& record);

/// The flash-disk volume that holds the records: the relay's parameter 246 of set 1, less 1;
/// volume 0 when it cannot be read.
uint16_t record_volume();

enum class copy_outcome {
  copied,
  not_a_record,    // the text names no record, or not with a plain name
  folder_unusable, // missing, not a folder, or not writable
  declined,        // the user kept the existing PC file
  failed,          // the copy told its own failure
};

/// Copies the record an item text names from the relay's flash disk (volume) into folder,
/// asking before it replaces a PC file. Each outcome other than copied and declined has
/// been told in one message; a failed copy leaves no PC file behind.
copy_outcome copy_to_folder(std::string_view item_text, const std::string& folder, uint16_t volume);

} // namespace dist_records
