#pragma once
// Names on the relay's flash disk and the files that hold them. A device path is a
// zero-terminated sequence of 11-character components (8 name and 3 extension characters,
// blank-padded), one per folder level; each component maps to one host file name "NAME.EXT"
// (or "NAME"), in upper case. Only the characters of short file names pass, so a mapped
// path can never leave the flash folder: no '.', '/', '\\', blanks inside a name or
// control characters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace relay_sim::flash_names {

inline constexpr size_t component_length = 11;
inline constexpr size_t max_depth = 4;

// The host file name of one component ("PARSYS0 CRC" -> "PARSYS0.CRC"); lower-case
// letters are taken as upper case. Nothing when it is not a valid name.
std::optional<std::string> host_name(std::string_view component);

// The host path below the flash folder ("PARAMS/PARSYS0.CRC") of a device path; at most
// max_depth components are read. Nothing when the path is not valid.
std::optional<std::string> host_path(const char* device_path);

// The 11-character directory entry of a host file name; nothing for a host file that no
// device name maps to (lower case, too long, other characters).
std::optional<std::string> entry_name(std::string_view host_file_name);

// Whether an entry matches an 11-byte search pattern. A name or extension field that
// starts with a zero byte or holds only blanks matches every entry; '?' matches any one
// character.
bool matches(std::string_view entry, const char* pattern);

} // namespace relay_sim::flash_names
