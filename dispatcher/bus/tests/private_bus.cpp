#include "dispatcher/bus/tests/private_bus.h"

#include "dispatcher/bus/automation_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace dispatcher::bus::testing {

void ensure_private_bus(int argc, char** argv, const char* data_home) {
  constexpr const char* mark = "ZOV_DISPATCHER_PRIVATE_BUS";
  if (std::getenv(mark))
    return;
  setenv(mark, "1", 1);
  if (!std::getenv("ZOV_REGISTRY")) {
    char folder[] = "/tmp/zov-dispatcher-bus-XXXXXX";
    if (mkdtemp(folder))
      setenv("ZOV_REGISTRY", folder, 1);
  }
  // The dispatcher program's single-instance socket and its bus activation file stay in
  // folders of the test's own; its window needs no display.
  char own[] = "/tmp/zov-dispatcher-home-XXXXXX";
  if (mkdtemp(own)) {
    setenv("TMPDIR", own, 1);
    setenv("XDG_DATA_HOME", data_home ? data_home : own, 1);
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::vector<char*> arguments{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
  for (int i = 0; i < argc; ++i)
    arguments.push_back(argv[i]);
  arguments.push_back(nullptr);
  execvp("dbus-run-session", arguments.data());
  std::cerr << "dbus-run-session cannot be started: " << std::strerror(errno) << '\n';
  std::exit(1);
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
