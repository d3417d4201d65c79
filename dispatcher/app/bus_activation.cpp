#include "dispatcher/app/bus_activation.h"

#include "dispatcher/bus/automation_bus.h"
#include "platform/core/atomic_file.h"
#include "platform/core/regular_file.h"

#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <system_error>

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

// Removes folder when it is empty; false when it is there and could not be removed.
bool remove_if_empty(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec) || !fs::is_empty(folder, ec))
    return true;
  return fs::remove(folder, ec);
}

// What stands at the file's place now. Only a regular file is read (a FIFO there would
// block the reader) and replaced: anything else was put there by someone else, and is left
// as it is.
enum class Stored { nothing, same_text, other_text, not_a_file };

// At most one byte past the text is read: a file that holds the text and nothing more needs
// no write, no disk sync and no reload of the bus's configuration.
Stored stored_at(const fs::path& file, const std::string& text) {
  const zov::file_bytes read = zov::read_regular_file(file.string(), text.size());
  if (read.error == ENOENT)
    return Stored::nothing;
  if (read.error == EISDIR || read.error == EINVAL)
    return Stored::not_a_file;
  return read.error == 0 && read.bytes == text ? Stored::same_text : Stored::other_text;
}

} // namespace

std::string activation_file() {
  return (services_folder() / (dispatcher::bus::BusName.toStdString() + ".service")).string();
}

std::string activation_text(const std::string& program_path) {
  return "[D-BUS Service]\nName=" + dispatcher::bus::BusName.toStdString() + "\nExec=\"" + program_path +
         "\" /Automation\n";
}

bool register_activation(const std::string& program_path, std::string* failed_path) {
  *failed_path = activation_file();
  if (data_folder().empty() || !fs::path(program_path).is_absolute() || !quotable(program_path))
    return false;
  const std::string text = activation_text(program_path);
  switch (stored_at(*failed_path, text)) {
  case Stored::same_text: return true;
  case Stored::not_a_file: return false;
  case Stored::nothing:
  case Stored::other_text: break;
  }
  return zov::replace_file(*failed_path, text) == 0;
}

bool unregister_activation(std::string* failed_path) {
  *failed_path = activation_file();
  if (data_folder().empty())
    return true;
  std::error_code ec;
  fs::remove(*failed_path, ec);
  if (ec)
    return false;
  return remove_if_empty(services_folder()) && remove_if_empty(services_folder().parent_path());
}

} // namespace dispatcher::app
