#include "dispatcher/app/bus_activation.h"

#include "dispatcher/bus/automation_bus.h"
#include "platform/core/atomic_file.h"
#include "platform/core/regular_file.h"

#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <unistd.h>
#include <system_error>
#include <vector>

namespace dispatcher::app {

namespace {

namespace fs = std::filesystem;

fs::path data_folder() {
  return fs::path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString());
}

fs::path services_folder() { return data_folder() / "dbus-1" / "services"; }

// The bus reads Exec= with the shell's quoting; a path that would need more than double
// quotes is refused rather than escaped.
bool quotable(const std::string& path) { return path.find_first_of("\"\\$`\n\r") == std::string::npos; }

// The folders from the data folder down to the activation file's, innermost last; the data
// folder itself is the user's and is never counted as made.
std::vector<fs::path> made_folder_chain() { return {data_folder() / "dbus-1", services_folder()}; }

// The longest activation file read: the dispatcher's own is a few lines.
constexpr size_t MaxActivationFileSize = 4096;

const std::string MadeNote = "# Folders made with this file: ";

std::string own_header() { return "[D-BUS Service]\nName=" + dispatcher::bus::BusName.toStdString() + "\n"; }

// The services a file names on its "Name=" lines.
std::vector<std::string> named_services(const std::string& text) {
  std::vector<std::string> names;
  const std::string key = "Name=";
  for (size_t line = 0; line < text.size();) {
    const size_t end = std::min(text.find('\n', line), text.size());
    if (text.compare(line, key.size(), key) == 0)
      names.push_back(text.substr(line + key.size(), end - line - key.size()));
    line = end + 1;
  }
  return names;
}

// A file that names another service than the dispatcher's on any of its "Name=" lines.
bool is_other_service(const std::string& text) {
  const std::vector<std::string> names = named_services(text);
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& name) { return name != dispatcher::bus::BusName.toStdString(); });
}

bool is_own(const std::string& text) { return text.rfind(own_header(), 0) == 0 && !is_other_service(text); }

bool is_link(const std::string& path) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(path, ec));
}

// How many folders of the chain do not exist now (registering will make them).
int missing_folders() {
  const std::vector<fs::path> chain = made_folder_chain();
  int missing = 0;
  std::error_code ec;
  for (auto folder = chain.rbegin(); folder != chain.rend() && !fs::exists(*folder, ec); ++folder)
    ++missing;
  return missing;
}

// The count an own file notes; 0 for any other text or a count out of range.
int made_folders_noted(const std::string& text) {
  if (!is_own(text))
    return 0;
  const size_t note = text.find("\n" + MadeNote);
  if (note == std::string::npos)
    return 0;
  const size_t digit = note + 1 + MadeNote.size();
  if (digit >= text.size() || text[digit] < '0' || text[digit] > '0' + int(made_folder_chain().size()))
    return 0;
  return text[digit] - '0';
}

} // namespace

StoredActivation read_stored_activation(const std::string& stored) {
  // A file written on another system may end its lines with CR LF; the bus reads it alike.
  std::string text;
  text.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i)
    if (stored[i] != '\r' || i + 1 == stored.size() || stored[i + 1] != '\n')
      text += stored[i];
  return {is_own(text), is_other_service(text), made_folders_noted(text)};
}

namespace {

std::optional<ActivationFailure> failure(int error) { return ActivationFailure{activation_file(), error}; }

// What stands at the file's place, as its reader reports it: only a regular file is read (a
// FIFO there would block the reader for good).
std::optional<ActivationFailure> unreadable(const zov::file_bytes& stored) {
  if (stored.error == EINVAL)
    return failure(NotRegularFile);
  return failure(stored.error);
}

} // namespace

std::string activation_file() {
  return (services_folder() / (dispatcher::bus::BusName.toStdString() + ".service")).string();
}

std::string activation_text(const std::string& program_path, int made_folders) {
  std::string text = own_header() + "Exec=\"" + program_path + "\" /Automation\n";
  if (made_folders > 0)
    text += MadeNote + std::to_string(made_folders) + "\n";
  return text;
}

// A file that holds the text already is not written again: no write, no disk sync and no
// reload of the bus's configuration. Another text at the place is replaced; its note of the
// folders made is kept when it is the dispatcher's own file.
std::optional<ActivationFailure> register_activation(const std::string& program_path) {
  if (data_folder().empty() || !fs::path(program_path).is_absolute() || !quotable(program_path))
    return failure(EINVAL);
  // A link at the place is replaced by the file, never written through: its target stays.
  if (is_link(activation_file()) && ::unlink(activation_file().c_str()) != 0)
    return failure(errno);
  const zov::file_bytes stored = zov::read_regular_file(activation_file(), MaxActivationFileSize);
  // The dispatcher's own file is read whole: a longer one is another's.
  if (stored.error == EFBIG)
    return failure(AnotherServicesFile);
  int made = 0;
  if (stored.error == ENOENT)
    made = missing_folders();
  else if (stored.error != 0)
    return unreadable(stored);
  else if (read_stored_activation(stored.bytes).other_service)
    return failure(AnotherServicesFile);
  else
    made = read_stored_activation(stored.bytes).made_folders;
  const std::string text = activation_text(program_path, made);
  if (stored.error == 0 && stored.bytes == text)
    return std::nullopt;
  if (const int error = zov::replace_file(activation_file(), text))
    return failure(error);
  return std::nullopt;
}

std::optional<ActivationFailure> unregister_activation() {
  if (data_folder().empty() || is_link(activation_file()))
    return std::nullopt; // a link is nothing registering leaves
  const zov::file_bytes stored = zov::read_regular_file(activation_file(), MaxActivationFileSize);
  if (stored.error == ENOENT || stored.error == ENOTDIR || stored.error == EISDIR || stored.error == EINVAL ||
      stored.error == EFBIG)
    return std::nullopt; // nothing of the dispatcher's own stands there
  if (stored.error != 0)
    return unreadable(stored);
  const StoredActivation found = read_stored_activation(stored.bytes);
  if (!found.own)
    return std::nullopt;
  std::error_code ec;
  if (!fs::remove(activation_file(), ec) && ec)
    return failure(ec.value());
  const std::vector<fs::path> chain = made_folder_chain();
  int made = found.made_folders;
  for (auto folder = chain.rbegin(); folder != chain.rend() && made > 0; ++folder, --made) {
    if (!fs::is_directory(*folder, ec) || !fs::is_empty(*folder, ec))
      break;
    if (!fs::remove(*folder, ec) && ec)
      return ActivationFailure{folder->string(), ec.value()};
  }
  return std::nullopt;
}

} // namespace dispatcher::app
