#include "dispatcher/bus/tests/private_bus.h"

#include "dispatcher/bus/automation_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace dispatcher::bus::testing {

namespace {

// A folder of the test's own under /tmp, named by pattern ("...XXXXXX"); empty when none could be made.
std::string own_folder(const char* pattern) {
  std::string folder = pattern;
  return mkdtemp(folder.data()) ? folder : std::string();
}

// Runs arguments (the program again under dbus-run-session) as a child that ends with this
// process, and answers its exit status the way a shell would (128 + signal).
int run_under_bus(std::vector<char*> arguments) {
  arguments.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM); // a test killed for its time takes its run along
    execvp(arguments[0], arguments.data());
    std::cerr << "dbus-run-session cannot be started: " << std::strerror(errno) << '\n';
    _exit(127);
  }
  if (child < 0) {
    std::cerr << "the test cannot be run again under its own bus: " << std::strerror(errno) << '\n';
    return 1;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR)
      return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

void ensure_private_bus(int argc, char** argv, const char* data_home) {
  constexpr const char* mark = "ZOV_DISPATCHER_PRIVATE_BUS";
  if (std::getenv(mark))
    return;
  setenv(mark, "1", 1);
  // The folders made here are removed once the run under the bus has ended.
  std::vector<std::string> made;
  if (!std::getenv("ZOV_REGISTRY")) {
    made.push_back(own_folder("/tmp/zov-dispatcher-bus-XXXXXX"));
    if (!made.back().empty())
      setenv("ZOV_REGISTRY", made.back().c_str(), 1);
  }
  // The dispatcher program's single-instance socket and its bus activation file stay in
  // folders of the test's own; its window needs no display.
  made.push_back(own_folder("/tmp/zov-dispatcher-home-XXXXXX"));
  if (!made.back().empty()) {
    setenv("TMPDIR", made.back().c_str(), 1);
    setenv("XDG_DATA_HOME", data_home ? data_home : made.back().c_str(), 1);
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::vector<char*> arguments{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
  for (int i = 0; i < argc; ++i)
    arguments.push_back(argv[i]);
  const int status = run_under_bus(std::move(arguments));
  for (const std::string& folder : made) {
    std::error_code ignored;
    if (!folder.empty())
      std::filesystem::remove_all(folder, ignored);
  }
  std::exit(status);
}

bool name_owned() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(BusName).value(); }

bool await_owned(bool wanted) {
  QDeadlineTimer guard(20000);
  while (name_owned() != wanted) {
    if (guard.hasExpired())
      return false;
    QCoreApplication::processEvents();
  }
  return true;
}

} // namespace dispatcher::bus::testing
