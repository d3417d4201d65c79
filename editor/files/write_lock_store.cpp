#include "editor/files/write_lock_store.h"

#include "platform/core/atomic_file.h"
#include "platform/core/regular_file.h"
#include "platform/text/paths.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (line.size() <= name.size() || !line.starts_with(name) || line[name.size()] != '=')
      continue;
    const std::string_view digits = line.substr(name.size() + 1);
    std::uint32_t value = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && rest == digits.data() + digits.size())
      return value;
  }
  return std::nullopt;
}

// The folder and the file exist only for the user before any byte is written, so the
// replacement, which keeps the target's permissions, stays private too.
int make_private(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ignored; // a folder that cannot be made fails the chmod below
  std::filesystem::create_directories(folder, ignored);
  if (::chmod(folder.c_str(), 0700) != 0)
    return errno;
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0)
    return errno;
  const int error = ::fchmod(descriptor, 0600) == 0 ? 0 : errno;
  ::close(descriptor);
  return error;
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
  if (!length)
    length = this->length();
  std::string text = std::string(check_name) + "=" + std::to_string(check_value) + "\n";
  if (length)
    text += std::string(length_name) + "=" + std::to_string(*length) + "\n";
  if (const int error = make_private(m_path); error != 0)
    return error;
  return zov::replace_file(m_path, text, zov::missing_folders::refuse);
}

} // namespace pentrix
