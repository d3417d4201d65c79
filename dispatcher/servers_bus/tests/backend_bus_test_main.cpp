// Runs the tests on a session bus of their own (dbus-run-session) whose service folder holds
// a service file for some fake servers; each server logs its calls into the test's temporary
// folder. The servers that take their names are started before the tests: a connection waits
// for a server it starts for a bound of its own (ConnectPolls x ConnectPoll, 3 s) and gives up
// on it after that, and under ThreadSanitizer on a busy machine a program can take longer to
// come up. The tests are about what the connections do with running servers; the one that
// never takes its name is started on demand, by its connection.

#include "platform/core/tests/own_home.h"
#include "platform/core/tests/skips.h"
#include "dispatcher/bus/tests/private_bus.h"
#include "dispatcher/servers/backend_connections.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

struct FakeProgram {
  int32_t index;
  const char* program;
  const char* knobs;
};

constexpr const char* NeverRegisters = " --never-register";

// The modem server raises an exception in ReceiveFrame; the KUV serial server takes 5 s for
// each frame sent to it; the serial-to-TCP/IP server goes away at its fourth call (the first
// frame sent after the login and the mapping); the TCP/IP server starts but never takes its
// name.
const FakeProgram programs[] = {{1, ZOV_BACKEND_LAYOUT1, ""},
                                {2, ZOV_BACKEND_LAYOUT2, NeverRegisters},
                                {3, ZOV_BACKEND_LAYOUT2, ""},
                                {4, ZOV_BACKEND_LAYOUT2, " --raise-in ReceiveFrame"},
                                {5, ZOV_BACKEND_LAYOUT2, " --slow-sends 5000"},
                                {6, ZOV_BACKEND_LAYOUT3, ""},
                                {9, ZOV_BACKEND_LAYOUT2, " --drop-after 4"}};

void write_service_files(const std::filesystem::path& folder) {
  const std::filesystem::path services = folder / "dbus-1" / "services";
  std::filesystem::create_directories(services);
  for (const FakeProgram& p : programs) {
    const std::string name = dispatcher::servers::connection_traits(p.index).progId;
    std::ofstream(services / (name + ".service")) << "[D-BUS Service]\nName=" << name << "\nExec=" << p.program
                                                  << " --name " << name << " --log " << (folder / (name + ".log")).string()
                                                  << p.knobs << "\n";
  }
}

// Before the restart on a private bus: a folder with the service files, which that bus reads
// as its XDG_DATA_HOME.
void prepare_service_folder() {
  if (std::getenv("ZOV_BACKEND_BUS_FOLDER"))
    return;
  char folder[] = "/tmp/zov-backend-bus-XXXXXX";
  if (!mkdtemp(folder)) {
    std::cerr << "no temporary folder: " << std::strerror(errno) << '\n';
    std::exit(1);
  }
  write_service_files(folder);
  setenv("ZOV_BACKEND_BUS_FOLDER", folder, 1);
  setenv("ZOV_REGISTRY", (std::string(folder) + "/registry").c_str(), 1);
}

// Has the bus start every server that takes its name; the daemon answers once it has.
bool start_servers() {
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  for (const FakeProgram& p : programs) {
    if (std::strcmp(p.knobs, NeverRegisters) == 0)
      continue;
    const QString name = QString::fromStdString(dispatcher::servers::connection_traits(p.index).progId);
    const QDBusReply<void> started = bus->startService(name);
    if (!started.isValid() || !bus->isServiceRegistered(name).value()) {
      std::cerr << "the fake server " << name.toStdString() << " did not start: " << started.error().message().toStdString()
                << '\n';
      return false;
    }
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  prepare_service_folder();
  dispatcher::bus::testing::ensure_private_bus(argc, argv, std::getenv("ZOV_BACKEND_BUS_FOLDER"));
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = start_servers() ? zov::test::run_all_tests() : 1;
  std::error_code ignored;
  std::filesystem::remove_all(std::getenv("ZOV_BACKEND_BUS_FOLDER"), ignored);
  return result;
}
