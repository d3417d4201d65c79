#pragma once
// Starting the companion programs from the main program: the serial server and the
// communication dispatcher by name, the record viewer and the diagram editor by their path
// below the main program's folder. Programs start detached, with no arguments, in the
// current working folder, and never through a shell.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class c_program_starter {
public:
  // Starts the program file at an absolute path; answers whether it started.
  using launcher = std::function<bool(const std::string& program_path)>;

  // program_folder: the main program's folder (by default that of the running executable,
  // see zov::program_folder); launch: how a found program is started.
  explicit c_program_starter(std::optional<std::string> program_folder = std::nullopt,
                             launcher launch = start_detached);

  // Brings the running program `name` ("ZOV_Comm_Dispatcher") to the front through its
  // single-instance channel; without one, starts it unless a process of that executable
  // name runs already. Always answers 1.
  int start_or_activate(std::string_view name);

  // Starts the program at a Windows path below the program folder ("\Kelvara\Kelvara.exe"),
  // or, where that folder is missing, the program of that name in the program folder itself
  // (as the build places them). False when it cannot be found or started; no message is
  // shown either way.
  bool open_suite_program(std::string_view relative_windows_path);

  // The program file `name` stands for: in the program folder, else in a folder of PATH.
  std::optional<std::string> find_program(std::string_view name) const;

  // The default launcher.
  static bool start_detached(const std::string& program_path);

private:
  bool launch_if_program(const std::optional<std::string>& path);

  std::string m_program_folder;
  launcher m_launch;
};
