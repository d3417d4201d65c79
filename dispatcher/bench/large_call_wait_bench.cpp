// How long other callers wait while the dispatcher receives one large call, against a plain
// libdbus service receiving the same message in the same run. Both run at once on a private
// session bus: the dispatcher program, and this program again as the plain service (a
// connection of libdbus alone that answers every call with an empty reply). For each service in
// turn, a process of its own sends one call of CDNewClient with a name of the given size (the
// dispatcher refuses it for its length), while a second connection calls the same service
// back to back with a small call and notes its longest wait; the two services take turns at
// going first. Printed per round: both worst waits and their ratio. A single round's ratio
// swings both ways with the machine (the plain service's own worst wait spreads as widely), so
// the figure judged is the ratio of the two services' median worst waits over the rounds, which
// keeps 1.5; the worst single round is printed beside it.
//
// Usage: large_call_wait_bench [--smoke | rounds [mebibytes]]   (--smoke: one round of 4 MiB,
// nothing judged; default: 5 rounds of 64 MiB)

#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/tests/private_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dbus/dbus.h>

namespace {

using Clock = std::chrono::steady_clock;

const QString PlainName = QStringLiteral("zov.bench.PlainService");

// The plain service: libdbus alone. It answers every method call with an empty reply, and ends
// when its connection does.
int run_plain_service() {
  DBusConnection* const connection = dbus_bus_get(DBUS_BUS_SESSION, nullptr);
  if (!connection || dbus_bus_request_name(connection, PlainName.toUtf8().constData(), 0, nullptr) < 0)
    return 1;
  while (dbus_connection_read_write(connection, -1)) {
    while (DBusMessage* const message = dbus_connection_pop_message(connection)) {
      if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
        DBusMessage* const reply = dbus_message_new_method_return(message);
        dbus_connection_send(connection, reply, nullptr);
        dbus_message_unref(reply);
      }
      dbus_message_unref(message);
    }
  }
  return 0;
}

// The large caller: one CDNewClient call with a name of the given size to the service.
int send_large_call(const QString& service, qsizetype mebibytes) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(service, dispatcher::bus::ObjectPath, dispatcher::bus::Interface, QStringLiteral("CDNewClient"));
  call << 1 << QString(mebibytes << 20, QLatin1Char('x'));
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 600000);
  return reply.type() == QDBusMessage::ReplyMessage ? 0 : 1;
}

// A process of this program in another part; it ends with the test's run.
class Part {
public:
  Part(const char* self, const QStringList& arguments) {
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QString::fromLocal8Bit(self), arguments);
  }
  Part(const QString& program) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, {});
  }
  ~Part() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.terminate();
      if (!m_process.waitForFinished(5000))
        m_process.kill();
      m_process.waitForFinished(5000);
    }
  }
  bool running() { return m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(0); }
  bool ended_well() {
    m_process.waitForFinished(-1);
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
  }

private:
  QProcess m_process;
};

bool await_name(const QString& name) {
  QDeadlineTimer guard(20000);
  while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value())
    if (guard.hasExpired())
      return false;
  return true;
}

// A small call the service answers: for the dispatcher one of its methods (on its main thread).
QDBusMessage small_call(const QString& service) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(service, dispatcher::bus::ObjectPath, dispatcher::bus::Interface, QStringLiteral("CDRemClient"));
  call << 0;
  return call;
}

// The longest wait of a caller that calls the service back to back while another process
// sends it one large call; negative when a call failed.
double worst_wait_during_large_call(const char* self, const QString& service, qsizetype mebibytes) {
  QDBusConnection other = QDBusConnection::sessionBus();
  const QDBusMessage call = small_call(service);
  Part large(self, {QStringLiteral("--send-large"), service, QString::number(mebibytes)});
  double worst = 0;
  while (large.running()) {
    const auto start = Clock::now();
    if (other.call(call, QDBus::Block, 600000).type() != QDBusMessage::ReplyMessage)
      return -1;
    worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return large.ended_well() ? worst : -1;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--plain-service") == 0)
    return run_plain_service();
  if (argc > 3 && std::strcmp(argv[1], "--send-large") == 0) {
    QCoreApplication app(argc, argv);
    return send_large_call(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
  }
  dispatcher::bus::testing::ensure_private_bus(argc, argv);
  QCoreApplication app(argc, argv);
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);
  const qsizetype mebibytes = smoke ? 4 : (argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 100) : 64);

  Part plain(argv[0], {QStringLiteral("--plain-service")});
  Part dispatcher_program(QStringLiteral(ZOV_DISPATCHER_PROGRAM));
  if (!await_name(PlainName) || !await_name(dispatcher::bus::BusName)) {
    std::fprintf(stderr, "the services did not start\n");
    return 1;
  }
  std::printf("another caller's worst wait during one call of %lld MiB\n", static_cast<long long>(mebibytes));
  std::vector<double> plain_waits;
  std::vector<double> dispatcher_waits;
  double worst_ratio = 0;
  for (int round = 1; round <= rounds; ++round) {
    const bool plain_first = round % 2 == 1;
    double floor = plain_first ? worst_wait_during_large_call(argv[0], PlainName, mebibytes) : 0;
    const double measured = worst_wait_during_large_call(argv[0], dispatcher::bus::BusName, mebibytes);
    if (!plain_first)
      floor = worst_wait_during_large_call(argv[0], PlainName, mebibytes);
    if (floor <= 0 || measured < 0) {
      std::fprintf(stderr, "a call failed\n");
      return 1;
    }
    plain_waits.push_back(floor);
    dispatcher_waits.push_back(measured);
    const double ratio = measured / floor;
    worst_ratio = std::max(worst_ratio, ratio);
    std::printf("round %d: plain libdbus service %.3f s, dispatcher %.3f s, %.2fx\n", round, floor, measured, ratio);
  }
  const double plain_median = median(plain_waits);
  const double dispatcher_median = median(dispatcher_waits);
  const double ratio = dispatcher_median / plain_median;
  std::printf("median of %d rounds: plain libdbus service %.3f s, dispatcher %.3f s, %.2fx the plain service "
              "(bound 1.5x); worst single round %.2fx\n",
              rounds, plain_median, dispatcher_median, ratio, worst_ratio);
  return smoke || ratio <= 1.5 ? 0 : 2;
}
