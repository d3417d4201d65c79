// Fuzz target of the dispatcher's automation object as a bus caller reaches it: the bytes
// become method calls (any of the 13 methods or another name, with arguments of any D-Bus
// type, the frame structure among them with any type, dimensions and length) that a second
// connection sends through a bus daemon of the process's own, so every call arrives as the
// daemon delivers it on the object's own connection (the gate's checks in place, read_variant,
// frame_from_variant and the core behind them). Every call gets an answer; the dispatcher keeps
// serving.

#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/c_automation_connection.h"
#include "dispatcher/bus/c_bus_automation_server.h"
#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/tests/fake_connections.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "platform/registry/registry.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <QDBusArgument>
#include <QDBusVariant>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace dispatcher;

// A bus daemon of the process's own, ended with it; its address, or empty when it cannot start.
QString start_private_daemon() {
  int out[2];
  if (::pipe(out) != 0)
    return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address", nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  std::string address;
  char c = 0;
  while (child > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
    address += c;
  ::close(out[0]);
  return QString::fromStdString(address);
}

// Reads the input from the front; past its end every read gives zeros.
class Bytes {
public:
  explicit Bytes(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
  bool empty() const { return m_at >= m_bytes.size(); }
  uint8_t u8() { return m_at < m_bytes.size() ? m_bytes[m_at++] : 0; }
  uint16_t u16() { return uint16_t(u8() | u8() << 8); }
  uint32_t u32() { return uint32_t(u16()) | uint32_t(u16()) << 16; }
  QByteArray take(size_t count) {
    count = std::min(count, m_bytes.size() - std::min(m_at, m_bytes.size()));
    QByteArray taken(reinterpret_cast<const char*>(m_bytes.data() + m_at), qsizetype(count));
    m_at += count;
    return taken;
  }

private:
  std::span<const uint8_t> m_bytes;
  size_t m_at = 0;
};

QVariant structure(Bytes& in, bool with_bytes, bool with_text) {
  QDBusArgument argument;
  argument.beginStructure();
  argument << quint16(in.u16()) << quint32(in.u32());
  if (with_bytes)
    argument << in.take(in.u16() % 2100);
  if (with_text)
    argument << QString::fromLatin1(in.take(in.u8()));
  argument.endStructure();
  return QVariant::fromValue(argument);
}

// One argument of any of the kinds a caller may send.
QVariant argument_of(Bytes& in) {
  switch (in.u8() % 9) {
  case 0: return QVariant(int(in.u32()));
  case 1: return QVariant(uint(in.u32()));
  case 2: return QVariant(QString::fromUtf8(in.take(in.u8())));
  case 3: return QVariant(QString::fromLatin1(in.take(in.u16() % 20000)));
  case 4: return structure(in, true, false);
  case 5: return structure(in, false, false);
  case 6: return structure(in, true, true);
  case 7: return QVariant(in.take(in.u16() % 2100));
  default: return QVariant::fromValue(QDBusVariant(int(in.u32())));
  }
}

// At most eight calls: a method by its place in the table (or an unknown name), then its
// arguments.
std::vector<QDBusMessage> calls_of(std::span<const uint8_t> data, const QString& destination) {
  Bytes in(data);
  std::vector<QDBusMessage> calls;
  while (!in.empty() && calls.size() < 8) {
    const size_t pick = in.u8() % (std::size(AutomationMethods) + 1);
    const QString member = pick < std::size(AutomationMethods) ? QLatin1String(AutomationMethods[pick].name)
                                                                : QStringLiteral("Unknown");
    QDBusMessage call = QDBusMessage::createMethodCall(destination, bus::ObjectPath, bus::Interface, member);
    for (int count = in.u8() % 7; count > 0; --count)
      call << argument_of(in);
    calls.push_back(call);
  }
  return calls;
}

// The dispatcher's object on a connection of its own to the daemon, which is the process's
// session bus (its address set before anything connects).
struct Dispatcher {
  Dispatcher()
      : session_bus(QDBusConnection::sessionBus()),
        client_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("zov-fuzz-caller"))),
        opened(server_bus.open(&reason)), events(server_bus), core(connections, events),
        server(core, server_bus, session_bus) {
    zov::fuzz::require(opened && session_bus.isConnected() && client_bus.isConnected());
    zov::fuzz::require(core.CreateConnections(false) && server.publish(&reason));
  }

  std::string reason;
  QDBusConnection session_bus;
  QDBusConnection client_bus;
  bus::CAutomationConnection server_bus;
  bool opened;
  fakes::FakeConnectionFactory connections{fakes::FrameHandling::echo};
  bus::CBusEventFactory events;
  CCommDispatcher core;
  bus::CBusAutomationServer server;
};

Dispatcher& dispatcher_on_bus() {
  static int argc = 1;
  static char name[] = "dispatcher_bus_call_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static const bool ready = zov::fuzz::point_at_scratch_folder("ZOV_REGISTRY") && (zov::fuzz::quiet_ui(), true);
  zov::fuzz::require(ready);
  static const QString address = start_private_daemon();
  zov::fuzz::require(!address.isEmpty() && ::setenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit().constData(), 1) == 0);
  static Dispatcher running;
  return running;
}

// Sends a call and runs this thread's events until its answer is in: the object answers most
// calls on this thread. Not QDBus::BlockWithGui: Qt 6.4's looks for the answer and only then,
// outside the lock the connection's thread answers under, sets up what ends its wait; an answer
// that comes in between (the gate answers a call of the wrong form on its own thread at once)
// ends nothing, the call's time limit went with the answer, and the caller waits forever. The
// watcher is set up under that lock, so the answer's event reaches this loop whenever it came.
QDBusMessage call_running_events(QDBusConnection& bus, const QDBusMessage& call, int timeout_ms) {
  const QDBusPendingCallWatcher answer(bus.asyncCall(call, timeout_ms));
  while (!answer.isFinished())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return answer.reply();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dispatcher& d = dispatcher_on_bus();
  const QString owner = d.client_bus.baseService();
  for (QDBusMessage call : calls_of({data, size}, bus::BusName)) {
    const QDBusMessage reply = call_running_events(d.client_bus, call, 20000);
    zov::fuzz::require(reply.type() == QDBusMessage::ReplyMessage || reply.type() == QDBusMessage::ErrorMessage);
    zov::fuzz::require(reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply"));
  }
  // What one input registered goes, as when its caller leaves the bus; so does what it stored.
  d.core.ForgetOwner(owner.toStdString());
  std::error_code ignored;
  std::filesystem::remove(zov::registry_file(zov::HKEY_LOCAL_MACHINE), ignored);
  return 0;
}
