// The main function of the bus tests: unless it runs on a private session bus already, the
// program starts itself again under dbus-run-session, which gives it a bus of its own that
// ends with it. Without a registry folder set it uses a fresh temporary one.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* PrivateBusMark = "ZOV_DISPATCHER_PRIVATE_BUS";

[[noreturn]] void restart_on_private_bus(int argc, char** argv) {
  setenv(PrivateBusMark, "1", 1);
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

} // namespace

int main(int argc, char** argv) {
  if (!std::getenv(PrivateBusMark))
    restart_on_private_bus(argc, argv);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
