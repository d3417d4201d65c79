// The program ZOV_Comm_Dispatcher on a private session bus (the test program starts itself
// under its own bus, temporary folder and data folder): registered with the bus, it is started
// by the first client's call and then serves every client in that one process; a second start
// ends, silently when the bus made it; unregistering leaves nothing behind.

#include "platform/core/tests/own_home.h"
#include "platform/core/tests/skips.h"
#include "dispatcher/app/bus_activation.h"
#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/tests/private_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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

ProgramRun run(const char* program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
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

// An installer step or a session without a display registers and unregisters: neither switch
// needs a display, nor another home than the user's.
TEST(DispatcherProgram, RegistersAndUnregistersWithoutADisplay) {
  const QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment no_display = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
    no_display.remove(QString::fromLatin1(name));
  no_display.insert(QStringLiteral("HOME"), home.path());
  const std::filesystem::path data = std::filesystem::path(home.path().toStdString()) / ".local/share";
  const std::filesystem::path file = data / "dbus-1/services" / std::filesystem::path(activation_file()).filename();

  const ProgramRun registered = run(ZOV_DISPATCHER_PROGRAM, {"/REGSERVER"}, no_display);
  EXPECT_EQ(registered.exit_code, 0) << registered.errors.toStdString();
  EXPECT_EQ(registered.errors.toStdString(), "");
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  std::ifstream written(file);
  const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(read_stored_activation(text).own) << text;
  EXPECT_FALSE(name_owned()) << "registering starts nothing";

  const ProgramRun unregistered = run(ZOV_DISPATCHER_PROGRAM, {"/UNREGSERVER"}, no_display);
  EXPECT_EQ(unregistered.exit_code, 0) << unregistered.errors.toStdString();
  EXPECT_EQ(unregistered.errors.toStdString(), "");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(data / "dbus-1")) << "the folders registering made go with the file";
}

// The folders a test makes for a file of its own, removed with what they hold when it ends:
// unregistering removes the folders registering made, which a test cannot see when an earlier
// test of the program left folders there.
class FoldersMadeFor {
public:
  explicit FoldersMadeFor(const std::filesystem::path& file) {
    for (std::filesystem::path folder = file.parent_path(); !std::filesystem::exists(folder);
         folder = folder.parent_path())
      m_outermost = folder;
    std::filesystem::create_directories(file.parent_path());
  }
  ~FoldersMadeFor() {
    std::error_code ignored;
    if (!m_outermost.empty())
      std::filesystem::remove_all(m_outermost, ignored);
  }
  FoldersMadeFor(const FoldersMadeFor&) = delete;
  FoldersMadeFor& operator=(const FoldersMadeFor&) = delete;

private:
  std::filesystem::path m_outermost;
};

// A FIFO at the place of the bus's start file: the dispatcher started by the user does not
// wait on it, says so, leaves it as it is and serves its clients.
TEST(DispatcherProgram, AFifoInPlaceOfTheStartFileIsReportedAndTheDispatcherAnswers) {
  ASSERT_FALSE(name_owned());
  const std::filesystem::path fifo = activation_file();
  const FoldersMadeFor folders(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  QProcess program;
  program.setReadChannel(QProcess::StandardError);
  program.start(QString::fromLocal8Bit(ZOV_DISPATCHER_PROGRAM), {});
  ASSERT_TRUE(await_owned(true));
  EXPECT_EQ(run(ZOV_DISPATCHER_CALL, {"CDNewClient 1 first"}).output.toStdString(), "CDNewClient: TRUE\n");
  QString errors;
  const QDeadlineTimer guard(20000);
  while (!errors.contains(QStringLiteral("cannot be written")) && !guard.hasExpired())
    if (program.waitForReadyRead(1000))
      errors += QString::fromUtf8(program.readAllStandardError());
  EXPECT_TRUE(errors.contains(QString::fromStdString(fifo.string()) +
                              QStringLiteral(" cannot be written.\nSomething that is not a regular file stands at its place.")))
      << errors.toStdString();
  EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(run(ZOV_DISPATCHER_CALL, {"CDNewClient 2 second"}).output.toStdString(), "CDNewClient: TRUE\n");
  program.terminate();
  EXPECT_TRUE(program.waitForFinished(20000));
  EXPECT_TRUE(await_owned(false));
  EXPECT_EQ(run(ZOV_DISPATCHER_PROGRAM, {"/UNREGSERVER"}).exit_code, 0) << "nothing of the dispatcher's stands there";
  EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo) << "unregistering removed a FIFO";
  std::filesystem::remove(fifo);
}

// The dispatcher program started by a bus daemon of the test's own, which the test can stop
// and end.
class DispatcherOnItsOwnBus {
public:
  DispatcherOnItsOwnBus() {
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address=1"),
                                                   QStringLiteral("--address=unix:dir=") + m_folder.path()});
    EXPECT_TRUE(m_daemon.waitForReadyRead(20000));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    environment.insert(QStringLiteral("TMPDIR"), m_folder.path()); // a single-instance channel of its own
    program.setProcessEnvironment(environment);
    program.start(QString::fromLocal8Bit(ZOV_DISPATCHER_PROGRAM), {QStringLiteral("/Automation")});
    {
      QDBusConnection own = QDBusConnection::connectToBus(m_address, QStringLiteral("the test's own bus"));
      QDeadlineTimer guard(20000);
      while (!own.interface()->isServiceRegistered(bus::BusName).value() && !guard.hasExpired())
        QCoreApplication::processEvents();
      EXPECT_FALSE(guard.hasExpired()) << "the dispatcher never took its name";
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("the test's own bus"));
  }
  ~DispatcherOnItsOwnBus() {
    program.kill();
    program.waitForFinished();
    end_daemon();
  }

  // Whether the dispatcher answers a call (on its main thread: its start-up is over).
  bool answers() {
    bool answered = false;
    {
      QDBusConnection caller = QDBusConnection::connectToBus(m_address, QStringLiteral("the test's caller"));
      QDBusMessage call =
          QDBusMessage::createMethodCall(bus::BusName, bus::ObjectPath, bus::Interface, QStringLiteral("CDRemClient"));
      call << 1;
      answered = caller.call(call, QDBus::Block, 20000).type() == QDBusMessage::ReplyMessage;
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("the test's caller"));
    return answered;
  }
  void stop_daemon() { ::kill(pid_t(m_daemon.processId()), SIGSTOP); }
  void end_daemon() {
    ::kill(pid_t(m_daemon.processId()), SIGCONT);
    m_daemon.kill();
    m_daemon.waitForFinished();
  }

  QProcess program;

private:
  QTemporaryDir m_folder;
  QProcess m_daemon;
  QString m_address;
};

// When the test ends its bus daemon, the dispatcher ends as well, saying why.
TEST(DispatcherProgram, EndsWhenItsBusEnds) {
  DispatcherOnItsOwnBus dispatcher;
  dispatcher.end_daemon();
  ASSERT_TRUE(dispatcher.program.waitForFinished(20000)) << "still running without its bus";
  EXPECT_EQ(dispatcher.program.exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(dispatcher.program.readAllStandardError()).contains(QStringLiteral("lost the session bus")));
}

// A bus daemon that answers nothing (stopped) holds up no end: SIGTERM ends the program within
// seconds, as it does whatever state its bus connection is in.
TEST(DispatcherProgram, EndsOnSigtermWithinSecondsWhileItsBusDaemonAnswersNothing) {
  DispatcherOnItsOwnBus dispatcher;
  ASSERT_TRUE(dispatcher.answers());
  dispatcher.stop_daemon();
  dispatcher.program.terminate();
  EXPECT_TRUE(dispatcher.program.waitForFinished(3000));
}

} // namespace
} // namespace dispatcher::app

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  dispatcher::bus::testing::ensure_private_bus(argc, argv);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return zov::test::run_all_tests();
}
