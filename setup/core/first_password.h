#pragma once
// The set-up tool's writes: the first parametrising password as its CRC-32 checksum, through
// the main program's own password store (common/password: REG_DWORD "PWD" under
// HKEY_LOCAL_MACHINE "Software\ZOV\Halvane\PWD", over the password's Windows-1252 bytes), the
// language of the main program ("Language" under "Software\ZOV\Halvane\Prefs") and the
// installation folder ("CurrentPath" there). Passwords come in as views of the caller's
// buffer; nothing here copies or keeps them.

#include <string>
#include <string_view>

namespace brenlow {

// OK is offered exactly when the password is not empty, fits (c_secret_text::Capacity bytes, a
// 256-byte buffer less its zero) and equals the repetition.
bool ok_enabled(std::string_view password, std::string_view repetition);

// Whether every character of a typed (UTF-8) password has a Windows-1252 byte: the checksum
// runs over those bytes, and a character without one would stand for any other such.
bool fits_windows_1252(std::string_view utf8_password);

struct stored_first_password {
  bool password = false; // "PWD" written
  bool language = false; // "Language" written
};
// Writes both values; a failed write does not stop the other.
stored_first_password store_first_password(std::string_view cp1252_password, const char* language);

// The folder followed by the separator ("/" also after the root folder, which then ends in two).
std::string installation_folder_text(const std::string& folder);
// Writes "CurrentPath"; false when the write fails.
bool store_installation_folder(const std::string& folder_text);

} // namespace brenlow
