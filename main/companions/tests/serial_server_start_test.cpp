// The serial server as the main program's command starts it: found by its name in the
// build's program folder and started without arguments, it takes its ProgID on the session
// bus (a private one of the test's own), the dispatcher's serial connection shows it as
// registered and logs in at it, and a frame of a client bound to it makes the round trip. A
// serial server of another session (on a second bus daemon of the test's own) runs meanwhile
// and changes nothing of that.

#include "platform/core/tests/own_home.h"
#include "platform/core/tests/skips.h"
#include "main/companions/c_program_starter.h"

#include "dispatcher/bus/tests/private_bus.h"
#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/c_local_events.h"
#include "dispatcher/core/tests/fake_connections.h"
#include "dispatcher/servers/backend_connections.h"
#include "dispatcher/servers/tests/bound_client.h"
#include "dispatcher/servers_bus/c_bus_server_directory.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace dispatcher;
using namespace dispatcher::servers;
using dispatcher::servers::bus::CBusServerDirectory;
namespace bound = dispatcher::servers::testing;

constexpr int32_t SerialIndex = 3;

class IgnoredMessages final : public IUserMessages {
public:
  void PostServerException(const ServerException&) override {}
  void PostMissingClientName() override {}
  void PostServerProblem(ServerProblem, const std::string&, const std::string&) override {}
};

QDBusConnectionInterface& bus() { return *QDBusConnection::sessionBus().interface(); }

QString serial_prog_id() { return QString::fromStdString(connection_traits(SerialIndex).progId); }

// Waits until the serial server owns its name (a look is a round trip to the bus daemon; the
// limit only guards against a hang).
bool serial_server_came() {
  const QDeadlineTimer guard(20000);
  while (!bus().isServiceRegistered(serial_prog_id()).value())
    if (guard.hasExpired())
      return false;
  return true;
}

// A serial server of another login session: the build's program on a bus daemon of its own.
class OtherSessionsSerialServer {
public:
  OtherSessionsSerialServer() {
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForReadyRead(20000)) // only ends a test whose daemon never answers
      return;
    const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    m_server.setProcessEnvironment(environment);
    m_server.start(QStringLiteral(ZOV_BUILD_PROGRAM_DIR "/ZOV_SerialServer"), {});
    QDBusConnection other = QDBusConnection::connectToBus(address, QStringLiteral("other session"));
    const QDeadlineTimer guard(20000);
    while (!m_serving && !guard.hasExpired() && m_server.state() != QProcess::NotRunning)
      m_serving = other.interface()->isServiceRegistered(serial_prog_id()).value();
    QDBusConnection::disconnectFromBus(QStringLiteral("other session"));
  }
  ~OtherSessionsSerialServer() {
    for (QProcess* process : {&m_server, &m_daemon}) {
      process->kill();
      process->waitForFinished(20000);
    }
  }

  // Whether it owns the serial server's name on its own bus.
  bool serving() const { return m_serving; }

private:
  QProcess m_daemon;
  QProcess m_server;
  bool m_serving = false;
};

class SerialServerStart : public ::testing::Test {
protected:
  SerialServerStart()
      : directory(QDBusConnection::sessionBus(), events),
        factory(directory, clock, messages, events, "ZOV_COMMUNICATION_DISPATCHER"), core(factory, events) {
    fakes::fresh_registry();
  }
  void SetUp() override { ASSERT_TRUE(core.CreateConnections()); }
  void TearDown() override {
    core.DeleteClients();
    core.DeleteConnections();
    const QDBusReply<uint> server = bus().servicePid(serial_prog_id());
    if (server.isValid())
      ::kill(pid_t(server.value()), SIGTERM);
  }

  ServerListRow serial_row() {
    ServerListRow row;
    core.AddConnectionRows([&](IServerConnection& connection) {
      if (connection.GetIndex() == SerialIndex)
        row = dynamic_cast<CFrameQueueThread&>(connection).ListRow();
    });
    return row;
  }

  // Runs the event loop, which delivers the server's wake-up signal, until the client's event
  // is set (a watchdog of 10 s).
  bool woken(int32_t id) {
    const auto event = events.event(LocalOwner, bound::bound_client_name("serial client ", id));
    for (int poll = 0; poll < 1000; ++poll) {
      QCoreApplication::processEvents();
      if (event->wait_for(std::chrono::milliseconds(10)))
        return true;
    }
    return false;
  }

  CLocalEvents events;
  CBusServerDirectory directory;
  CSystemClock clock;
  IgnoredMessages messages;
  CServerConnectionFactory factory;
  CCommDispatcher core;
};

TEST_F(SerialServerStart, TheCommandStartsThisSessionsServerWhichServesTheDispatchersClient) {
  const OtherSessionsSerialServer other_session;
  ASSERT_TRUE(other_session.serving());
  const ConnectionTraits& serial = connection_traits(SerialIndex);
  EXPECT_EQ(serial_row().image, serial.imageUnregistered) << "nothing serves this session's serial connection yet";
  ASSERT_EQ(std::string(companions::SerialServerBusName), serial.progId);

  c_program_starter starter(std::string(ZOV_BUILD_PROGRAM_DIR));
  ASSERT_EQ(starter.start_or_activate_session_program(companions::SerialServer, companions::SerialServerBusName),
            start_result::started)
      << "no " << companions::SerialServer << " in " << ZOV_BUILD_PROGRAM_DIR;
  ASSERT_TRUE(serial_server_came());
  EXPECT_EQ(starter.start_or_activate_session_program(companions::SerialServer, companions::SerialServerBusName),
            start_result::running)
      << "this session's serial server is started once";
  EXPECT_EQ(serial_row().image, serial.imageRegistered);

  bound::register_bound_client(core, "serial client ", 1, SerialIndex, 0x300, 0x301);
  Frame frame = fakes::frame_with(0x300, 9);
  ASSERT_TRUE(core.SendFrame(1, frame));
  ASSERT_TRUE(woken(1)) << "the dispatcher did not log in at the serial server";
  ASSERT_TRUE(core.ReceiveFrame(1, frame));
  EXPECT_EQ(frame, fakes::frame_with(0x301, 9)) << "echoed under the mapping's rxId";
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  dispatcher::bus::testing::ensure_private_bus(argc, argv);
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return zov::test::run_all_tests();
}
