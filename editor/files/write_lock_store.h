#pragma once
// The stored write-lock password: its check value ("Protections", 0xFFFF for an empty
// password) and its length ("Length"). They stay in a file of their own that only the user
// may read (mode 0600 in a folder of mode 0700), not in the shared settings, so no other
// account can try passwords against the check value. The file is read anew at every question,
// since another instance of the editor may have changed it.

#include <cstdint>
#include <optional>
#include <string>

namespace pentrix {

class WriteLockStore {
public:
  // The file in the user's settings folder.
  static std::string default_path();

  explicit WriteLockStore(std::string path = default_path()) : m_path(std::move(path)) {}

  // Nothing when no password is stored (or the file cannot be read).
  std::optional<std::uint32_t> check_value() const;
  std::optional<std::uint32_t> length() const;

  // Stores a new check value; the length only when given (else the stored one stays). 0, or
  // the errno of the step that failed.
  int store(std::uint32_t check_value, std::optional<std::uint32_t> length);

  const std::string& path() const { return m_path; }

private:
  std::optional<std::uint32_t> value(std::string_view name) const;

  std::string m_path;
};

} // namespace pentrix
