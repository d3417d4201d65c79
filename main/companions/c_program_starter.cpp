#include "main/companions/c_program_starter.h"

#include "main/companions/c_process_list.h"
#include "platform/gui/single_instance.h"
#include "platform/loader/module_path.h"
#include "platform/text/paths.h"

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

// A folder path of the system's form ("\\Kelvara") whose every part is a plain name.
bool plain_folder_path(std::string_view path) {
  if (path.empty() || path.front() != '\\')
    return false;
  while (!path.empty()) {
    path.remove_prefix(1);
    const size_t next = path.find('\\');
    if (!is_plain_name(path.substr(0, next)))
      return false;
    path = next == std::string_view::npos ? std::string_view() : path.substr(next);
  }
  return true;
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

c_program_starter::c_program_starter(std::optional<std::string> program_folder, launcher launch)
    : m_program_folder(program_folder ? std::move(*program_folder) : zov::program_folder()),
      m_launch(std::move(launch)) {}

int c_program_starter::start_or_activate(std::string_view name) {
  // A program of the suite that runs is asked over its single-instance channel to come to
  // the front. Otherwise nothing new starts while a process of that name runs: one that is
  // starting has no channel yet, and a program outside the suite (the serial server) has no
  // channel and no window we could raise, so it is left running as it is.
  if (zov::gui::SingleInstanceGuard::activate_running(std::string(name)))
    return 1;
  c_process_list running;
  running.enumerate();
  if (!running.contains(name))
    launch_if_program(find_program(name));
  return 1;
}

bool c_program_starter::open_suite_program(std::string_view relative_windows_path) {
  if (auto path = find_in_folder(m_program_folder, relative_windows_path))
    return launch_if_program(path);
  // The build puts every program into the program folder itself.
  const size_t last = relative_windows_path.find_last_of('\\');
  const std::string_view parent = last == std::string_view::npos ? std::string_view() : relative_windows_path.substr(0, last);
  if (!plain_folder_path(parent))
    return false;
  return launch_if_program(find_in_folder(m_program_folder, relative_windows_path.substr(last + 1)));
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

// There is no log in this system, so a program that is missing or does not start is
// passed over in silence, as the commands ask.
bool c_program_starter::launch_if_program(const std::optional<std::string>& path) {
  return path && m_launch(*path);
}
