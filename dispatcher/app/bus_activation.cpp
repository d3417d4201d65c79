#include "dispatcher/app/bus_activation.h"

#include "dispatcher/bus/automation_bus.h"
#include "platform/core/atomic_file.h"

#include <QStandardPaths>

#include <filesystem>
#include <fstream>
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

// The file holds text already (nothing more): a start of the program needs no write, no
// disk sync and no reload of the bus's configuration then. At most one byte past the text is
// read.
bool holds_exactly(const fs::path& file, const std::string& text) {
  std::ifstream in(file, std::ios::binary);
  std::string stored(text.size() + 1, '\0');
  in.read(stored.data(), std::streamsize(stored.size()));
  return in.gcount() == std::streamsize(text.size()) && stored.compare(0, text.size(), text) == 0;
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
  return holds_exactly(*failed_path, text) || zov::replace_file(*failed_path, text) == 0;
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
