/*
 * Keeps the write-lock check value and the password length as decimal "name=value" lines in one
 * small file. Both getters go through value(), which reads the file and lets find_value pick the
 * line, while store() builds the whole text anew and hands it to replace_private_file.
 */
#include "editor/files/write_lock_store.h"

#include "platform/core/atomic_file.h"
#include "platform/core/regular_file.h"
#include "platform/text/paths.h"

#include <charconv>

namespace pentrix {

namespace {

constexpr std::size_t max_store_size = 4096;
constexpr std::string_view check_name = "Protections";
constexpr std::string_view length_name = "Length";

// "name=value" lines; a line that is not one is passed over.
std::optional<std::uint32_t> find_value(std::string_view text, std::string_view name) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The size test comes first so that line[name.size()] exists. The '=' must follow the name
    // directly: for Length, "Length=12" matches and "Lengths=12" does not.
    if (line.size() <= name.size() || !line.starts_with(name) || line[name.size()] != '=')
      continue;
    const std::string_view digits = line.substr(name.size() + 1);
    std::uint32_t value = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the rest of the line and fit 32 bits; "12x" is passed over and the
    // search goes on.
    if (error == std::errc() && rest == digits.data() + digits.size())
      return value;
  }
  return std::nullopt;
}

} // namespace

std::string WriteLockStore::default_path() { return zov::config_folder() + "/pentrix/write-lock"; }

std::optional<std::uint32_t> WriteLockStore::value(std::string_view name) const {
  const zov::file_bytes file = zov::read_regular_file(m_path, max_store_size);
  if (file.error != 0)
    return std::nullopt;
  return find_value(file.bytes, name);
}

std::optional<std::uint32_t> WriteLockStore::check_value() const { return value(check_name); }

std::optional<std::uint32_t> WriteLockStore::length() const { return value(length_name); }

int WriteLockStore::store(std::uint32_t check_value, std::optional<std::uint32_t> length) {
  // The file is rewritten whole, so the old length has to be read first or it would be lost.
  if (!length)
    length = this->length();
  std::string text = std::string(check_name) + "=" + std::to_string(check_value) + "\n";
  if (length)
    text += std::string(length_name) + "=" + std::to_string(*length) + "\n";
  return zov::replace_private_file(m_path, text);
}

} // namespace pentrix
