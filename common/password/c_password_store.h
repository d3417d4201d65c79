#pragma once
// The parametrising password: only its CRC-32 checksum is kept, as the REG_DWORD "PWD" under
// HKEY_LOCAL_MACHINE "Software\ZOV\Halvane\PWD" (the set-up tool writes the same form). The
// checksum runs over the password's Windows-1252 bytes without a terminating zero, with the
// reflected polynomial 0xEDB88320, start 0xFFFFFFFF and no final inversion. Letter case
// counts; nothing is trimmed. The stored value is read anew at every check.
//
// Typed passwords come in as c_secret_text (their Windows-1252 bytes); every copy made here is
// overwritten after use, and none is logged. A password longer than 255 bytes is never right.

#include <cstdint>
#include <optional>
#include <string_view>

class c_secret_text;

namespace password {

// The checksum of the Windows-1252 bytes of a password.
uint32_t checksum_of_bytes(std::string_view cp1252);
// The checksum of a typed password.
uint32_t checksum(const c_secret_text& typed);

// The no-password-yet marker: the value the installation stores as "PWD" before the set-up
// tool has run (and still there when the tool was ended before its OK). It is no password.
// The marker itself is a setting, REG_DWORD "SetupMarker" under HKEY_LOCAL_MACHINE
// "Software\ZOV\Brenlow", 0x5B1E07C4 when it is not set; the installation, the set-up tool
// and every check of the password read it from there.
inline constexpr char marker_key_path[] = "Software\\ZOV\\Brenlow";
inline constexpr char marker_setting[] = "SetupMarker";
inline constexpr uint32_t default_marker = 0x5B1E07C4;

// The marker in force: the setting, else the default.
uint32_t no_password_marker();
// True when "PWD" holds the marker.
bool marker_stored();

// The stored checksum, or nothing when "PWD" cannot be read or holds the marker. The key is
// created when it does not exist; the value never is.
std::optional<uint32_t> read_stored();
// True when no password was ever set: no "PWD" is stored at all (the installation has not
// run) or it holds the marker (the set-up tool has not stored one), as against a value that
// cannot be read as a checksum.
bool none_set();
// Writes "PWD"; false when the write fails.
bool write_stored(uint32_t checksum);

// True when a checksum is stored and typed (at most 255 bytes) has it.
bool matches(const c_secret_text& typed, std::optional<uint32_t> stored);
// matches() against the checksum stored now.
bool check(const c_secret_text& typed);

// The rule that enables OK in the password change: a checksum is stored, the old password
// has it, old and new are not empty, new and repetition are equal, and the new password fits.
bool change_allowed(const c_secret_text& old_password, const c_secret_text& new_password,
                    const c_secret_text& repetition, std::optional<uint32_t> stored);

} // namespace password
