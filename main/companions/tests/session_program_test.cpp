// The dispatcher command asks this login session's bus, not the process list: a private
// session bus of the test's own stands for this login session, and a process named like the
// dispatcher for another session's dispatcher.

#include "main/companions/c_program_starter.h"

#include "main/companions/tests/companions_test_support.h"
#include "platform/gui/single_instance.h"
#include "platform/text/tests/test_support.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace companions_test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A session bus daemon for this test program alone; the session bus of the program is it. One
// application serves the suite's tests: QtDBus makes its session connection anew for every
// application object and does not free the one made for the application before.
class PrivateSessionBus : public testing::Test {
protected:
  static void SetUpTestSuite() {
    s_app = new TestApplication;
    s_daemon = new QProcess;
    s_daemon->start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(s_daemon->waitForStarted(20000)) << "dbus-daemon cannot be started";
    // Only ends a test whose daemon never answers.
    ASSERT_TRUE(s_daemon->waitForReadyRead(20000));
    const QByteArray address = s_daemon->readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    setenv("DBUS_SESSION_BUS_ADDRESS", address.constData(), 1);
  }
  static void TearDownTestSuite() {
    s_daemon->kill();
    s_daemon->waitForFinished(20000);
    delete s_daemon;
    delete s_app;
  }

  std::string folder() const { return program_folder.path().toStdString(); }

  QTemporaryDir program_folder, elsewhere, own_tmp;
  zov::test::ScopedEnv tmp{"TMPDIR", own_tmp.path().toStdString()}; // no single-instance channel met
  zov::test::ScopedEnv no_runtime_folder{"XDG_RUNTIME_DIR", std::nullopt}; // the channels lie in TMPDIR
  RecordingLauncher launcher;

private:
  static inline TestApplication* s_app = nullptr;
  static inline QProcess* s_daemon = nullptr;
};

TEST_F(PrivateSessionBus, TheDispatcherStartsWhenOnlyAnotherSessionsDispatcherRuns) {
  RunningScript other_session(write_script(elsewhere.path().toStdString(), std::string(companions::Dispatcher),
                                           WaitsForInput));
  const std::string program = write_script(folder(), std::string(companions::Dispatcher), "");

  c_program_starter starter(folder(), launcher.launcher());
  EXPECT_EQ(starter.start_or_activate_session_program(companions::Dispatcher, companions::DispatcherBusName),
            start_result::started);
  EXPECT_THAT(launcher.started, ElementsAre(program));
}

TEST_F(PrivateSessionBus, TheDispatcherOfThisSessionIsNotStartedAgain) {
  write_script(folder(), std::string(companions::Dispatcher), "");
  const QString bus_name = QString::fromUtf8(companions::DispatcherBusName.data());
  ASSERT_TRUE(QDBusConnection::sessionBus().registerService(bus_name));

  c_program_starter starter(folder(), launcher.launcher());
  EXPECT_EQ(starter.start_or_activate_session_program(companions::Dispatcher, companions::DispatcherBusName),
            start_result::running);
  QDBusConnection::sessionBus().unregisterService(bus_name);
  EXPECT_THAT(launcher.started, IsEmpty());
}

// The running dispatcher listens on the single-instance channel of its session bus (as
// dispatcher_main makes it); the command asks it there to come forward.
TEST_F(PrivateSessionBus, TheDispatcherOfThisSessionIsAskedToComeForward) {
  using zov::gui::SingleInstanceGuard;
  SingleInstanceGuard running(SingleInstanceGuard::scoped_program(std::string(companions::Dispatcher),
                                                                  SingleInstanceGuard::session_bus_scope()));
  int asked = 0;
  running.set_activation_handler([&] { ++asked; });
  ASSERT_TRUE(running.acquire());
  const QString bus_name = QString::fromUtf8(companions::DispatcherBusName.data());
  ASSERT_TRUE(QDBusConnection::sessionBus().registerService(bus_name));

  c_program_starter starter(folder(), launcher.launcher());
  EXPECT_EQ(starter.start_or_activate_session_program(companions::Dispatcher, companions::DispatcherBusName),
            start_result::running);
  for (int poll = 0; poll < 200 && asked == 0; ++poll) // the watchdog only ends a hang
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  QDBusConnection::sessionBus().unregisterService(bus_name);
  EXPECT_EQ(asked, 1);
  EXPECT_THAT(launcher.started, IsEmpty());
}

TEST_F(PrivateSessionBus, AMissingDispatcherIsSaidToBeMissing) {
  c_program_starter starter(folder(), launcher.launcher());
  EXPECT_EQ(starter.start_or_activate_session_program("ZOV_Comm_Dispatcher_none", companions::DispatcherBusName),
            start_result::missing);
  EXPECT_THAT(launcher.started, IsEmpty());
}

} // namespace
