// The program ZOV_Comm_Dispatcher on a private session bus (the test program starts itself
// under its own bus, temporary folder and data folder): registered with the bus, it is started
// by the first client's call and then serves every client in that one process; a second start
// ends, silently when the bus made it; unregistering leaves nothing behind.

#include "dispatcher/app/bus_activation.h"
#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/tests/private_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace dispatcher::app {
namespace {

QDBusConnectionInterface& bus() { return *QDBusConnection::sessionBus().interface(); }
uint owner_pid() { return bus().servicePid(bus::BusName).value(); }
using bus::testing::await_owned;
using bus::testing::name_owned;

struct ProgramRun {
  int exit_code = -1;
  QString output;
  QString errors;
};

ProgramRun run(const char* program, const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLocal8Bit(program), arguments);
  ProgramRun result;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return result;
  }
  result.exit_code = process.exitCode();
  result.output = QString::fromUtf8(process.readAllStandardOutput());
  result.errors = QString::fromUtf8(process.readAllStandardError());
  return result;
}

TEST(DispatcherProgram, TheBusStartsItForTheFirstClientAndItServesEveryClient) {
  ASSERT_FALSE(name_owned());
  ASSERT_EQ(run(ZOV_DISPATCHER_PROGRAM, {"/REGSERVER"}).exit_code, 0);
  ASSERT_TRUE(std::filesystem::exists(activation_file()));
  EXPECT_FALSE(name_owned()) << "registering starts nothing";

  const ProgramRun first = run(ZOV_DISPATCHER_CALL, {"CDNewClient 1 first"});
  EXPECT_EQ(first.output.toStdString(), "CDNewClient: TRUE\n");
  ASSERT_TRUE(await_owned(true));
  const uint serving = owner_pid();
  const ProgramRun second = run(ZOV_DISPATCHER_CALL, {"CDNewClient 2 second"});
  EXPECT_EQ(second.output.toStdString(), "CDNewClient: TRUE\n");
  EXPECT_EQ(owner_pid(), serving) << "one process serves every client";

  const ProgramRun by_bus = run(ZOV_DISPATCHER_PROGRAM, {"/Automation"});
  EXPECT_EQ(by_bus.exit_code, 0);
  EXPECT_FALSE(by_bus.errors.contains("already running")) << "the bus's start ends silently";
  const ProgramRun by_user = run(ZOV_DISPATCHER_PROGRAM, {});
  EXPECT_EQ(by_user.exit_code, 1);
  EXPECT_TRUE(by_user.errors.contains("already running"));
  EXPECT_EQ(run(ZOV_DISPATCHER_PROGRAM, {"/UNREGSERVER"}).exit_code, 0) << "registration needs no single instance";
  EXPECT_EQ(owner_pid(), serving);

  ::kill(pid_t(serving), SIGTERM);
  EXPECT_TRUE(await_owned(false));
  EXPECT_FALSE(std::filesystem::exists(activation_file()));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(activation_file()).parent_path().parent_path()));
}

} // namespace
} // namespace dispatcher::app

int main(int argc, char** argv) {
  dispatcher::bus::testing::ensure_private_bus(argc, argv);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
