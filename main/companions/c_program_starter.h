#pragma once
// Starting the companion programs from the main program: the serial server and the
// communication dispatcher by name, one for each login session (the one that owns its name on
// this session's bus), the record viewer and the diagram editor by their path below the main
// program's folder. Programs start detached, with no arguments, in the
// current working folder, and never through a shell.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A program of the suite that the main program starts from its own folder: where an
// installation puts it, and the name the build gives it in the build's program folder.
struct c_suite_program {
  std::string_view installed_path; // below the program folder, in the system's form
  std::string_view built_name;     // the file in the program folder itself
};

// The companions, in one place. The installation's paths are the system's; the build keeps
// its own program names (the editor is "Pentrix" there), and this table is the one place
// that joins the two.
namespace companions {
inline constexpr c_suite_program RecordViewer{"\\Kelvara\\Kelvara.exe", "Kelvara"};
inline constexpr c_suite_program DiagramEditor{"\\PENTRIX\\ZOV_PENTRIX.EXE", "Pentrix"};
inline constexpr std::string_view SerialServer = "ZOV_SerialServer";
inline constexpr std::string_view Dispatcher = "ZOV_Comm_Dispatcher";
// The serial server and the dispatcher of this login session own these names on the session
// bus while they run (the serial server's is the ProgID the dispatcher's serial connection
// reaches it by).
inline constexpr std::string_view SerialServerBusName = "ZOV_SerialServer.Application";
inline constexpr std::string_view DispatcherBusName = "ZOV_Comm_Dispatcher.Application";
} // namespace companions

enum class start_result {
  started,
  running, // a running instance was found (and asked to come to the front); nothing started
  missing, // no program file was found
  failed,  // the program file was found but did not start
};

class c_program_starter {
public:
  // Starts the program file at an absolute path; answers whether it started.
  using launcher = std::function<bool(const std::string& program_path)>;
  // Whether a name has an owner on the session bus (false without a session bus).
  using bus_probe = std::function<bool(std::string_view bus_name)>;

  // program_folder: the main program's folder (by default that of the running executable,
  // see zov::program_folder); launch: how a found program is started; bus_name_owned: how
  // the session bus is asked.
  explicit c_program_starter(std::optional<std::string> program_folder = std::nullopt,
                             launcher launch = start_detached, bus_probe bus_name_owned = session_bus_name_owned);

  // The program `name` that serves this login session under bus_name (the serial server, the
  // dispatcher): while the name has an owner on this session's bus, that program is asked over
  // its channel of this session bus to come to the front (a program without one, such as the
  // serial server, is left running as it is); otherwise it is started, whatever processes of
  // that name run in other sessions, on other displays or for other users.
  start_result start_or_activate_session_program(std::string_view name, std::string_view bus_name);

  // Starts a suite program: at its installed path below the program folder, or, where that
  // is missing, the build's program of its name in the program folder itself.
  start_result open_suite_program(const c_suite_program& program);

  // The file a suite program is started from, as open_suite_program finds it.
  std::optional<std::string> find_suite_program(const c_suite_program& program) const;

  // The program file `name` stands for: in the program folder, else in a folder of PATH.
  std::optional<std::string> find_program(std::string_view name) const;

  // The default launcher and bus probe.
  static bool start_detached(const std::string& program_path);
  static bool session_bus_name_owned(std::string_view bus_name);

private:
  start_result launch_if_program(const std::optional<std::string>& path);

  std::string m_program_folder;
  launcher m_launch;
  bus_probe m_bus_name_owned;
};
