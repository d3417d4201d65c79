#include "dispatcher/bus/tests/private_bus.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace dispatcher::bus::testing {

void ensure_private_bus(int argc, char** argv) {
  constexpr const char* mark = "ZOV_DISPATCHER_PRIVATE_BUS";
  if (std::getenv(mark))
    return;
  setenv(mark, "1", 1);
  if (!std::getenv("ZOV_REGISTRY")) {
    char folder[] = "/tmp/zov-dispatcher-bus-XXXXXX";
    if (mkdtemp(folder))
      setenv("ZOV_REGISTRY", folder, 1);
  }
  std::vector<char*> arguments{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
  for (int i = 0; i < argc; ++i)
    arguments.push_back(argv[i]);
  arguments.push_back(nullptr);
  execvp("dbus-run-session", arguments.data());
  std::cerr << "dbus-run-session cannot be started: " << std::strerror(errno) << '\n';
  std::exit(1);
}

} // namespace dispatcher::bus::testing
