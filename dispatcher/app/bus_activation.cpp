#include "dispatcher/app/bus_activation.h"

#include "dispatcher/bus/automation_bus.h"
#include "platform/core/atomic_file.h"

#include <QStandardPaths>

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
  return zov::replace_file(*failed_path, activation_text(program_path)) == 0;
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
