// The dispatcher's core with its real connections against the fake server programs on the
// private bus (started before the tests, see backend_bus_test_main.cpp): a frame's round trip
// through the CAN server, the login the server sees, and one mapping in the three layouts'
// argument orders; and whose wake-up signals count.

#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/c_local_events.h"
#include "dispatcher/core/tests/fake_connections.h"
#include "dispatcher/servers/backend_connections.h"
#include "dispatcher/servers/tests/bound_client.h"
#include "dispatcher/servers_bus/backend_bus.h"
#include "dispatcher/servers_bus/c_bus_server_directory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>

#include <fstream>
#include <mutex>
#include <thread>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace dispatcher::servers::bus {
namespace {

std::string pid_text() { return std::to_string(current_process_id()); }

using fakes::frame_with;

// The lines a fake server program logged so far.
std::vector<std::string> server_log(int32_t index) {
  const std::string name = connection_traits(index).progId;
  std::ifstream in(std::string(std::getenv("ZOV_BACKEND_BUS_FOLDER")) + "/" + name + ".log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Waits until the server logged a line starting with prefix: the log is read again after
// each change in its folder (a watchdog of 10 s for a change that never comes).
bool logged(int32_t index, const std::string& prefix) {
  const int changes = inotify_init1(IN_CLOEXEC);
  if (changes < 0 ||
      inotify_add_watch(changes, std::getenv("ZOV_BACKEND_BUS_FOLDER"), IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE) < 0)
    return false;
  bool found = false;
  while (!found) {
    for (const std::string& line : server_log(index))
      found = found || line.rfind(prefix, 0) == 0;
    pollfd changed{changes, POLLIN, 0};
    if (found || ::poll(&changed, 1, 10000) <= 0)
      break;
    char events[4096];
    if (::read(changes, events, sizeof events) <= 0)
      break;
  }
  ::close(changes);
  return found;
}

class RecordedMessages final : public IUserMessages {
public:
  void PostServerException(const ServerException& failure) override {
    {
      std::lock_guard guard(m_mutex);
      m_texts.push_back(server_exception_text(failure, "unknown error"));
    }
    posted.set();
  }
  void PostMissingClientName() override {}
  void PostServerProblem(ServerProblem problem, const std::string& progId, const std::string&) override {
    std::lock_guard guard(m_mutex);
    m_problems.emplace_back(problem, progId);
  }
  std::vector<std::string> texts() const {
    std::lock_guard guard(m_mutex);
    return m_texts;
  }

  CAutoResetEvent posted;
  std::vector<std::pair<ServerProblem, std::string>> problems() const {
    std::lock_guard guard(m_mutex);
    return m_problems;
  }

private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_texts;
  std::vector<std::pair<ServerProblem, std::string>> m_problems;
};

class BackendBusTest : public ::testing::Test {
protected:
  // Runs the event loop, which delivers the servers' signals, until the client's event is
  // set (a watchdog of 10 s).
  bool woken(int32_t id) {
    const auto event = events.event(LocalOwner, testing::bound_client_name("bus client ", id));
    for (int poll = 0; poll < 1000; ++poll) {
      QCoreApplication::processEvents();
      if (event->wait_for(std::chrono::milliseconds(10)))
        return true;
    }
    return false;
  }

  BackendBusTest()
      : directory(QDBusConnection::sessionBus(), events), factory(directory, clock, messages, events, "ZOV_COMMUNICATION_DISPATCHER"), core(factory, events) {}
  void SetUp() override { ASSERT_TRUE(core.CreateConnections()); }
  void TearDown() override {
    core.DeleteClients();
    core.DeleteConnections();
  }

  void client_on(int32_t id, int32_t server, int32_t txId, int32_t rxId) {
    testing::register_bound_client(core, "bus client ", id, server, txId, rxId);
  }

  CFrameQueueThread& connection_at(int32_t index) {
    CFrameQueueThread* found = nullptr;
    core.AddConnectionRows([&](IServerConnection& connection) {
      if (connection.GetIndex() == index)
        found = dynamic_cast<CFrameQueueThread*>(&connection);
    });
    return *found;
  }

  // A frame's round trip for a client: sent, echoed under the mapping's rxId, received.
  void round_trip(int32_t id, uint32_t txId, uint32_t rxId, uint8_t marker) {
    ASSERT_TRUE(core.SendFrame(id, frame_with(txId, marker)));
    ASSERT_TRUE(woken(id));
    Frame received{};
    ASSERT_TRUE(core.ReceiveFrame(id, received));
    EXPECT_EQ(received, frame_with(rxId, marker));
  }

  // Takes count frames of a client as they come (a watchdog of 10 s for each wake-up).
  std::vector<Frame> receive(int32_t id, size_t count) {
    std::vector<Frame> frames;
    Frame frame{};
    while (frames.size() < count) {
      while (frames.size() < count && core.ReceiveFrame(id, frame))
        frames.push_back(frame);
      if (frames.size() < count && !woken(id))
        break;
    }
    return frames;
  }

  CLocalEvents events;
  CBusServerDirectory directory;
  CSystemClock clock;
  RecordedMessages messages;
  CServerConnectionFactory factory;
  CCommDispatcher core;
};

TEST_F(BackendBusTest, AFrameMakesARoundTripThroughTheCanServerProgram) {
  client_on(7, 1, 0x100, 0x101);
  EXPECT_TRUE(logged(1, "NewClient(" + pid_text() + ", ZOV_COMMUNICATION_DISPATCHER)"));
  EXPECT_TRUE(logged(1, "SetEventName(" + pid_text() + ", {"));
  for (uint8_t marker = 1; marker <= 3; ++marker) {
    ASSERT_TRUE(core.SendFrame(7, frame_with(0x100, marker)));
    ASSERT_TRUE(woken(7));
    Frame received{};
    ASSERT_TRUE(core.ReceiveFrame(7, received));
    EXPECT_EQ(received, frame_with(0x101, marker));
  }
}

TEST_F(BackendBusTest, OneMappingReachesTheThreeLayoutsInTheirOrders) {
  client_on(1, 1, 0x200, 0x201);
  client_on(3, 3, 0x200, 0x201);
  client_on(6, 6, 0x200, 0x201);
  EXPECT_TRUE(logged(1, "AddMapping(" + pid_text() + ", 512, 513, type, dest)"));
  EXPECT_TRUE(logged(3, "AddMapping(" + pid_text() + ", dest, type, 512, 513)"));
  EXPECT_TRUE(logged(6, "AddMapping(" + pid_text() + ", dest, 512, 513)"));
}

// A server's exception reaches the user as an error reply of its own; a server that goes
// away in a call fails that call. Neither hangs the dispatcher nor harms the CAN client.
TEST_F(BackendBusTest, AServerThatRaisesOrGoesAwayHarmsNoOtherClient) {
  client_on(1, 1, 0x100, 0x101);
  client_on(4, 4, 0x400, 0x401);
  client_on(9, 9, 0x900, 0x901);
  ASSERT_TRUE(core.SendFrame(4, frame_with(0x400, 1))); // echoed; fetching it raises
  ASSERT_TRUE(core.SendFrame(9, frame_with(0x900, 1))); // the server ends in this call
  for (int look = 0; look < 1000 && messages.texts().empty(); ++look) {
    QCoreApplication::processEvents();
    messages.posted.wait_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(messages.texts().size(), 1u);
  EXPECT_EQ(messages.texts()[0], "FakeServer - ReceiveFrame failed");
  ASSERT_TRUE(core.SendFrame(1, frame_with(0x100, 2)));
  ASSERT_TRUE(woken(1));
  Frame received{};
  ASSERT_TRUE(core.ReceiveFrame(1, received));
  EXPECT_EQ(received, frame_with(0x101, 2));
  EXPECT_TRUE(core.RemoveClient(9));
  EXPECT_TRUE(core.RemoveClient(4));
}

// A server the bus starts that never takes its name: its client's calls answer at once (the
// start is waited for on the connection's starter thread, within the bound, never for the
// bus's activation time-out, 25 s), and a client of another server is served as before. Once
// the bound ran out, the frames taken meanwhile stay with the connection (for a server that
// may still come) and no further frame is taken, and nothing is reported: the server never
// came, so no connection was lost.
TEST_F(BackendBusTest, AServerThatNeverTakesItsNameHoldsUpNoOtherClient) {
  const QDeadlineTimer watchdog(20000); // below a single activation time-out
  client_on(1, 1, 0x100, 0x101);
  client_on(2, 2, 0x200, 0x201);
  for (uint8_t marker = 1; marker <= 3; ++marker)
    EXPECT_TRUE(core.SendFrame(2, frame_with(0x200, marker))); // queued while the start is waited for
  round_trip(1, 0x100, 0x101, 7);

  CFrameQueueThread& never_came = connection_at(2);
  never_came.WaitForDeferredCalls(); // the bound ran out
  while (!never_came.server_lost() && !watchdog.hasExpired())
    std::this_thread::yield();
  EXPECT_TRUE(never_came.server_lost()) << "frames taken for a server that never came";
  for (uint8_t marker = 4; marker <= 25; ++marker)
    EXPECT_FALSE(core.SendFrame(2, frame_with(0x200, marker))) << int(marker);
  EXPECT_LE(never_came.queued(), 3u);
  for (const auto& [problem, progId] : messages.problems())
    EXPECT_NE(progId, connection_traits(2).progId) << "told of a server that never came: " << int(problem);
  EXPECT_TRUE(core.RemoveClient(2));
  core.DeleteClients();
  core.DeleteConnections();
  EXPECT_FALSE(watchdog.hasExpired()) << "a call waited for the server that never came";
}

QString server_name(int32_t index) { return QString::fromStdString(connection_traits(index).progId); }

pid_t server_pid(int32_t index) {
  return pid_t(QDBusConnection::sessionBus().interface()->servicePid(server_name(index)).value());
}

bool server_runs(int32_t index) {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(server_name(index)).value();
}

// The CAN server stops (SIGSTOP) with frames of its client queued for it, and the client
// leaves: its call answers although its server calls cannot go through, and another client
// is served through its own server while they still wait. Once the server goes on, the
// removal reaches it.
TEST_F(BackendBusTest, AStoppedServerHoldsUpNoOtherCaller) {
  client_on(1, 1, 0x100, 0x101);
  client_on(3, 3, 0x300, 0x301);
  round_trip(1, 0x100, 0x101, 1); // logged in at the CAN server
  const pid_t can = server_pid(1);
  ASSERT_GT(can, 0);
  ASSERT_EQ(::kill(can, SIGSTOP), 0);
  for (uint8_t marker = 2; marker <= 4; ++marker)
    EXPECT_TRUE(core.SendFrame(1, frame_with(0x100, marker)));
  EXPECT_TRUE(core.RemoveClient(1));
  CFrameQueueThread& stopped = connection_at(1);
  EXPECT_TRUE(stopped.deferred_calls_pending()) << "the removal's server calls went through a stopped server";

  round_trip(3, 0x300, 0x301, 1);
  EXPECT_TRUE(core.NewClient(4, "another client"));
  EXPECT_TRUE(core.RemoveClient(4));
  EXPECT_TRUE(stopped.deferred_calls_pending()) << "the other caller was served only after the owner's call";

  ASSERT_EQ(::kill(can, SIGCONT), 0);
  stopped.WaitForDeferredCalls();
  EXPECT_TRUE(logged(1, "RemMapping(" + pid_text() + ", 256, 257)"));
}

// The KUV serial server takes 5 s for each frame sent to it: its client's calls answer at
// once, and a client of another server makes its round trip while that send is in the server.
TEST_F(BackendBusTest, ASlowServerHoldsUpOnlyItsOwnCallers) {
  client_on(5, 5, 0x500, 0x501);
  client_on(1, 1, 0x100, 0x101);
  ASSERT_TRUE(core.SendFrame(5, frame_with(0x500, 1)));
  ASSERT_TRUE(logged(5, "SendFrame(" + pid_text() + ", frame 0x500)")); // in the server now
  EXPECT_TRUE(core.AddMapping(5, 0x510, 0x511, "dest", "type"));
  round_trip(1, 0x100, 0x101, 1);
  Frame echo{};
  EXPECT_FALSE(core.ReceiveFrame(5, echo)) << "the slow send ended before the other client was served";
}

// kill -9 of the CAN server: no send answers TRUE and is then lost. The connection takes no
// frames once it knows (the server's name went), keeps what it took, and the next mapping of
// a client bound to it starts the server again through the bus's activation, logs in and
// tells it every mapping; then the kept frames and 20 of 20 new ones come back.
TEST_F(BackendBusTest, AKilledServerIsStartedAgainByTheNextMappingAndLosesNoFrame) {
  client_on(1, 1, 0x100, 0x101);
  round_trip(1, 0x100, 0x101, 1);
  const pid_t killed = server_pid(1);
  ASSERT_GT(killed, 0);
  ASSERT_EQ(::kill(killed, SIGKILL), 0);
  const QDeadlineTimer watchdog(20000);
  while (server_runs(1) && !watchdog.hasExpired())
    QCoreApplication::processEvents();
  CFrameQueueThread& can = connection_at(1);
  std::vector<Frame> accepted;
  for (uint8_t marker = 10; marker < 30; ++marker)
    if (core.SendFrame(1, frame_with(0x100, marker)))
      accepted.push_back(frame_with(0x101, marker));
  while (!can.server_lost() && !watchdog.hasExpired())
    QCoreApplication::processEvents();
  ASSERT_TRUE(can.server_lost());
  EXPECT_FALSE(core.SendFrame(1, frame_with(0x100, 99))) << "a send that cannot reach its server";

  EXPECT_TRUE(core.AddMapping(1, 0x110, 0x111, "dest", "type"));
  can.WaitForDeferredCalls();
  if (can.server_lost()) {
    // Started, but slower to take its name than the connection's bound (a busy machine, the
    // thread build): the mapping after it finds it running.
    const QDeadlineTimer coming(20000);
    while (!server_runs(1) && !coming.hasExpired())
      QCoreApplication::processEvents();
    EXPECT_TRUE(core.AddMapping(1, 0x120, 0x121, "dest", "type"));
    can.WaitForDeferredCalls();
  }
  ASSERT_FALSE(can.server_lost()) << "the next mapping did not start the server again";
  EXPECT_NE(server_pid(1), killed);
  EXPECT_EQ(receive(1, accepted.size()), accepted) << "a frame taken before the loss was known";

  std::vector<Frame> sent;
  for (uint8_t marker = 30; marker < 50; ++marker) {
    ASSERT_TRUE(core.SendFrame(1, frame_with(marker % 2 ? 0x110 : 0x100, marker)));
    sent.push_back(frame_with(marker % 2 ? 0x111 : 0x101, marker));
  }
  EXPECT_EQ(receive(1, sent.size()), sent) << "both mappings reach the new server";
}

// Wake-up signals on the bus, each from a connection of the test's own: only the owner of the
// server's name wakes the event the server was given, also after the server started again;
// the server's leaving its name wakes it too.
class WakeUpSignals : public ::testing::Test {
protected:
  static constexpr const char* Server = "ZOV_TestSignals.Application";

  WakeUpSignals() {
    directory.ExpectSignals(Server, "{event}");
    directory.ExpectSignals(Server, "{marker}");
  }
  ~WakeUpSignals() override {
    for (const QString& name : {QStringLiteral("server"), QStringLiteral("restarted"), QStringLiteral("intruder")})
      QDBusConnection::disconnectFromBus(name);
  }

  static QDBusConnection connection(const QString& name) {
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
  }
  // Sends FrameWaiting(event) to the directory's connection and waits until the bus daemon
  // has passed it on (a call of the daemon on the same connection comes back after it).
  static void signal_from(QDBusConnection sender, const QString& event) {
    QDBusMessage wake = QDBusMessage::createTargetedSignal(QDBusConnection::sessionBus().baseService(),
                                                           BackendObjectPath, BackendInterface, FrameWaitingSignal);
    wake << event;
    ASSERT_TRUE(sender.send(wake));
    sender.interface()->isServiceRegistered(QString::fromLatin1(Server));
  }
  // Whether sender's FrameWaiting woke the event: the event loop runs until the server's
  // marker signal, sent after it, was taken (a watchdog of 10 s for one that never comes).
  bool wakes(QDBusConnection sender, QDBusConnection server) {
    signal_from(sender, QStringLiteral("{event}"));
    signal_from(server, QStringLiteral("{marker}"));
    bool marked = false;
    for (int poll = 0; poll < 1000 && !marked; ++poll) {
      QCoreApplication::processEvents();
      marked = marker->wait_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(marked) << "the server's marker never came";
    return event->try_wait();
  }

  CLocalEvents events;
  const std::shared_ptr<CAutoResetEvent> event = events.event(ServerEventOwner, "{event}");
  const std::shared_ptr<CAutoResetEvent> marker = events.event(ServerEventOwner, "{marker}");
  CBusServerDirectory directory{QDBusConnection::sessionBus(), events};
};

TEST_F(WakeUpSignals, OnlyTheOwnerOfTheServersNameWakesItsEvent) {
  QDBusConnection server = connection(QStringLiteral("server"));
  QDBusConnection intruder = connection(QStringLiteral("intruder"));
  ASSERT_TRUE(server.registerService(QString::fromLatin1(Server)));

  EXPECT_FALSE(wakes(intruder, server)) << "a signal of another connection woke the event";
  EXPECT_TRUE(wakes(server, server));

  // The server ends and starts again under a new connection: its end wakes the event once
  // (a receive thread waiting there finds the server gone), then only the new one counts.
  ASSERT_TRUE(server.unregisterService(QString::fromLatin1(Server)));
  bool woken_by_the_end = false;
  for (int poll = 0; poll < 1000 && !woken_by_the_end; ++poll) {
    QCoreApplication::processEvents();
    woken_by_the_end = event->wait_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(woken_by_the_end) << "the server's end did not wake its event";
  QDBusConnection restarted = connection(QStringLiteral("restarted"));
  ASSERT_TRUE(restarted.registerService(QString::fromLatin1(Server)));
  EXPECT_FALSE(wakes(server, restarted)) << "the server's former connection woke the event";
  EXPECT_TRUE(wakes(restarted, restarted));
}

} // namespace
} // namespace dispatcher::servers::bus
