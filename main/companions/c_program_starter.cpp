#include "main/companions/c_program_starter.h"

#include "platform/gui/single_instance.h"
#include "platform/loader/module_path.h"
#include "platform/text/paths.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

bool is_executable_file(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0;
}

// A single file name: a name with a folder part or "." / ".." never leaves the folder searched.
bool is_plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

// The executable file `name` stands for in the absolute `folder`, ignoring case and ".exe".
std::optional<std::string> find_in_folder(const std::string& folder, std::string_view name) {
  if (!zov::is_absolute_path(folder))
    return std::nullopt;
  auto path = zov::resolve_below(folder, name);
  return path && is_executable_file(*path) ? path : std::nullopt;
}

// The folders of PATH; relative entries are left out, so the working folder is never searched.
std::vector<std::string> path_folders() {
  std::vector<std::string> folders;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (zov::is_absolute_path(folder))
      folders.emplace_back(folder);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return folders;
}

} // namespace

c_program_starter::c_program_starter(std::optional<std::string> program_folder, launcher launch,
                                     bus_probe bus_name_owned)
    : m_program_folder(program_folder ? std::move(*program_folder) : zov::program_folder()),
      m_launch(std::move(launch)), m_bus_name_owned(std::move(bus_name_owned)) {}

// A process name says nothing about the session it serves (another login's, or any program
// that only bears the name); the owner of the bus name is the one this session's clients reach,
// and it listens on the channel of its session bus.
start_result c_program_starter::start_or_activate_session_program(std::string_view name, std::string_view bus_name) {
  if (m_bus_name_owned(bus_name)) {
    using zov::gui::SingleInstanceGuard;
    SingleInstanceGuard::activate_running(std::string(name), SingleInstanceGuard::session_bus_scope());
    return start_result::running;
  }
  return launch_if_program(find_program(name));
}

start_result c_program_starter::open_suite_program(const c_suite_program& program) {
  return launch_if_program(find_suite_program(program));
}

std::optional<std::string> c_program_starter::find_suite_program(const c_suite_program& program) const {
  if (auto path = find_in_folder(m_program_folder, program.installed_path))
    return path;
  if (!is_plain_name(program.built_name))
    return std::nullopt;
  return find_in_folder(m_program_folder, program.built_name);
}

std::optional<std::string> c_program_starter::find_program(std::string_view name) const {
  if (!is_plain_name(name))
    return std::nullopt;
  if (auto path = find_in_folder(m_program_folder, name))
    return path;
  for (const std::string& folder : path_folders())
    if (auto path = find_in_folder(folder, name))
      return path;
  return std::nullopt;
}

bool c_program_starter::start_detached(const std::string& program_path) {
  return QProcess::startDetached(QFile::decodeName(program_path.c_str()), QStringList());
}

bool c_program_starter::session_bus_name_owned(std::string_view bus_name) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface())
    return false;
  const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(QString::fromUtf8(bus_name.data(), qsizetype(bus_name.size())));
  return owned.isValid() && owned.value();
}

start_result c_program_starter::launch_if_program(const std::optional<std::string>& path) {
  if (!path)
    return start_result::missing;
  return m_launch(*path) ? start_result::started : start_result::failed;
}
