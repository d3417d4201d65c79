// Frames routed through the dispatcher, and the time from a client's send to its wake-up:
//  - in process: the core with 10 clients, each bound to one of 10 echoing fake connections;
//    first every connection delivers frames for its client as fast as the core takes them
//    (the routing capacity), then every client sends one frame at a time through its
//    connection and waits for it (latency: send to the return of the client's event wait);
//  - over the session bus: a dispatcher with echoing connections in a process of its own and
//    10 clients on 10 bus connections taking turns: send call, wake-up signal, receive call;
//    beside it, in the same run, a bare QtDBus call round trip to the same process;
//  - the real chain against its floor (--chain, and in every full run): a client, the
//    dispatcher with its real connections in a process of its own and the serial server
//    program (ZOV_SerialServer): per frame the client's CDSendFrame, the dispatcher's SendFrame
//    to the server, the server's FrameWaiting, the dispatcher's two ReceiveFrame calls (the
//    frame, then FALSE), its FrameWaiting to the client and the client's CDReceiveFrame: 5
//    calls and 2 signals. The floor is that sequence between three bare QtDBus processes (a
//    middle that answers under the dispatcher's name, and a server) doing nothing else. Both
//    with the one client alone and with 200 more bus connections that each registered a
//    client; printed: the median round trips and the chain's over the floor's;
//  - the dispatcher's memory with many callers (--memory): 200 bus connections each asking
//    for 64 monitors that watch one id, then 25 frames of that id: the resident size of the
//    dispatcher's process before the first caller and after the last frame.
// The program runs itself on a private session bus (dbus-run-session).
//
// Usage: dispatcher_routing_bench [--smoke | --memory | --chain]   (--smoke: one short round
// of each, nothing judged; --memory: only the memory figure; --chain: only the chain's)

#include "platform/core/tests/own_home.h"
#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/c_bus_automation_client.h"
#include "dispatcher/bus/dispatcher_service.h"
#include "dispatcher/bus/tests/private_bus.h"
#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/c_local_events.h"
#include "dispatcher/core/tests/fake_connections.h"
#include "dispatcher/servers/backend_connections.h"
#include "dispatcher/servers_bus/c_bus_server_directory.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace dispatcher;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Clients = 10;

int64_t now_ns() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

Frame stamped(uint32_t routing) {
  Frame frame{};
  write_u32le(frame.data(), routing);
  const int64_t stamp = now_ns();
  std::memcpy(frame.data() + 4, &stamp, sizeof stamp);
  return frame;
}

int64_t stamp_of(const Frame& frame) {
  int64_t stamp = 0;
  std::memcpy(&stamp, frame.data() + 4, sizeof stamp);
  return stamp;
}

struct Latencies {
  std::vector<int64_t> ns;
  void print(const char* what, const char* measured = "send->wake latency") {
    if (ns.empty())
      return;
    std::sort(ns.begin(), ns.end());
    const auto at = [&](double q) { return double(ns[std::min(ns.size() - 1, size_t(q * double(ns.size())))]) / 1000.0; };
    std::printf("%s %s over %zu frames: median %.1f us, 99th percentile %.1f us, max %.1f us\n", what, measured,
                ns.size(), at(0.5), at(0.99), double(ns.back()) / 1000.0);
  }
};

struct InProcessResult {
  uint64_t sent = 0;
  uint64_t received = 0;
  uint64_t lost = 0;
  double seconds = 0;
  Latencies latency;
};

// The core with 10 clients, client i bound to echoing fake connection i with the routing
// identifier 0x1000 + i both ways, each waking on an event of its own.
struct BenchCore {
  explicit BenchCore(bool distributor = true) : core(connections, events) {
    core.CreateConnections(distributor);
    for (int32_t i = 0; i < Clients; ++i) {
      core.NewClient(i, "bench client " + std::to_string(i));
      core.MoveClient(i, i);
      core.AddMapping(i, 0x1000 + i, 0x1000 + i, "bench", "echo");
      core.SetClientEventName(i, event_name(i));
    }
  }
  ~BenchCore() {
    core.DeleteClients();
    core.DeleteConnections();
  }
  static std::string event_name(int32_t i) { return "wake " + std::to_string(i); }

  fakes::FakeConnectionFactory connections{fakes::FrameHandling::echo};
  CLocalEvents events;
  CCommDispatcher core;
};

// Runs work(i, result of i) on a thread per client, and the extra work (if any) on one more;
// sums what the clients' threads counted.
template <class ClientWork, class Extra>
InProcessResult on_client_threads(ClientWork work, Extra extra) {
  std::vector<InProcessResult> results(Clients);
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  for (int32_t i = 0; i < Clients; ++i)
    threads.emplace_back([&, i] { work(i, results[size_t(i)]); });
  threads.emplace_back([&] { extra(results); });
  for (auto& t : threads)
    t.join();
  InProcessResult total;
  total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& r : results) {
    total.sent += r.sent;
    total.received += r.received;
    total.lost += r.lost;
    total.latency.ns.insert(total.latency.ns.end(), r.latency.ns.begin(), r.latency.ns.end());
  }
  return total;
}

// The routing work alone, on one thread: the servers deliver a queue-full of frames, the core
// distributes them, the clients take theirs; no thread waits for another.
InProcessResult run_routing_work(uint64_t per_server) {
  BenchCore bench(false);
  InProcessResult total;
  std::vector<Frame> frames;
  for (int32_t i = 0; i < Clients; ++i)
    frames.push_back(stamped(uint32_t(0x1000 + i)));
  Frame frame;
  const auto start = Clock::now();
  for (uint64_t n = 0; n < per_server; n += 2) {
    for (int32_t i = 0; i < 2 * Clients; ++i)
      total.sent += bench.connections.at(i % Clients).receive(frames[size_t(i % Clients)]);
    bench.core.DistributePending();
    for (int32_t i = 0; i < Clients; ++i)
      while (bench.core.ReceiveFrame(i, frame))
        ++total.received;
  }
  total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  total.lost = total.sent - total.received;
  return total;
}

// The routing capacity: the fake connections' servers deliver frames for their clients in
// turn, as fast as the incoming queue takes them (one thread stands for their receive threads,
// so that the feeding does not crowd out the distributor); the distributor routes them; the
// clients collect. A server delivers for a client only while that client's ring has room
// (at most RingCapacity of its frames on the way), so every frame lost here is one the
// dispatcher lost, not one a slow client's full ring refused.
InProcessResult run_routing(uint64_t per_server) {
  BenchCore bench;
  std::vector<std::atomic<uint64_t>> taken(Clients);
  InProcessResult total = on_client_threads(
      [&](int32_t i, InProcessResult& mine) {
        const auto wake = bench.events.event(LocalOwner, BenchCore::event_name(i));
        Frame frame;
        while (mine.received < per_server && wake->wait_for(500ms))
          while (bench.core.ReceiveFrame(i, frame))
            taken[size_t(i)] = ++mine.received;
      },
      [&](std::vector<InProcessResult>& results) {
        std::vector<Frame> frames;
        for (int32_t i = 0; i < Clients; ++i)
          frames.push_back(stamped(uint32_t(0x1000 + i)));
        std::vector<uint64_t> sent(Clients, 0);
        for (uint64_t done = 0; done < per_server * Clients;) {
          bool delivered = false;
          for (int32_t i = 0; i < Clients; ++i) {
            uint64_t& mine = sent[size_t(i)];
            if (mine == per_server || mine - taken[size_t(i)] >= RingCapacity)
              continue;
            while (!bench.connections.at(i).receive(frames[size_t(i)]))
              std::this_thread::yield(); // the incoming queue is full: let the distributor run
            ++mine;
            ++done;
            delivered = true;
          }
          if (!delivered)
            std::this_thread::yield(); // every client's ring is full: let the clients run
        }
        for (auto& r : results)
          r.sent = per_server;
      });
  total.lost = total.sent - total.received;
  return total;
}

// Send to wake-up: every client sends one frame through its connection and waits for it.
InProcessResult run_round_trips(int rounds) {
  BenchCore bench;
  return on_client_threads(
      [&](int32_t i, InProcessResult& mine) {
        const auto wake = bench.events.event(LocalOwner, BenchCore::event_name(i));
        Frame frame;
        for (int round = 0; round < rounds; ++round) {
          if (!bench.core.SendFrame(i, stamped(uint32_t(0x1000 + i))) || !wake->wait_for(200ms)) {
            ++mine.lost;
            continue;
          }
          const int64_t woke = now_ns();
          while (bench.core.ReceiveFrame(i, frame)) {
            mine.latency.ns.push_back(woke - stamp_of(frame));
            ++mine.received;
          }
        }
      },
      [](std::vector<InProcessResult>&) {});
}

bool await_dispatcher(QDBusConnection bus, bool wanted) {
  QDeadlineTimer guard(20s);
  while (bus.interface()->isServiceRegistered(bus::BusName).value() != wanted) {
    if (guard.hasExpired())
      return false;
    QThread::msleep(5);
  }
  return true;
}

AutomationArgument number(int32_t n) { return {AutomationArgument::Kind::number, n, {}, {}}; }
AutomationArgument text(std::string t) { return {AutomationArgument::Kind::text, 0, std::move(t), {}}; }

// A bare QtDBus round trip beside the dispatcher's: the host echoes a frame-sized argument
// on an object of its own, called from the same connection. The object lives on the host's
// QtDBus connection, which owns a name of its own: the dispatcher's name belongs to the
// dispatcher's libdbus connection, which knows no such object.
const QString PingName = QStringLiteral("zov.bench.Ping");
const QString PingPath = QStringLiteral("/bench/ping");

class PingObject final : public QDBusVirtualObject {
public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    connection.send(message.createReply(message.arguments()));
    return true;
  }
};

// The floor's round trips, printed; false (and why, printed) when not every call was answered.
bool run_plain_round_trips(QDBusConnection connection, int calls) {
  Latencies latency;
  QString failure;
  const QByteArray payload(int(FrameSize), '\x5a');
  for (int n = 0; n < calls; ++n) {
    QDBusMessage call = QDBusMessage::createMethodCall(PingName, PingPath, QStringLiteral("bench.Ping"),
                                                       QStringLiteral("Ping"));
    call << payload;
    const int64_t sent = now_ns();
    const QDBusMessage reply = connection.call(call, QDBus::Block);
    if (reply.type() == QDBusMessage::ReplyMessage)
      latency.ns.push_back(now_ns() - sent);
    else
      failure = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
  }
  if (latency.ns.size() != size_t(calls)) {
    std::printf("over the session bus, the floor could not be measured: %zu of %d plain QtDBus calls answered (%s)\n",
                latency.ns.size(), calls, qPrintable(failure));
    return false;
  }
  latency.print("over the session bus, a plain QtDBus call with a 1032-byte argument (the floor):", "round trip");
  return true;
}

// The dispatcher with echoing connections in a process of its own (this program with --host).
bool start_host(QProcess& host, const char* self) {
  host.setProcessChannelMode(QProcess::ForwardedChannels);
  host.start(QString::fromLocal8Bit(self), {QStringLiteral("--host")});
  if (host.waitForStarted() && await_dispatcher(QDBusConnection::sessionBus(), true))
    return true;
  std::printf("the dispatcher on the bus did not start\n");
  return false;
}

const MethodInfo& method(DispId id) { return AutomationMethods[size_t(id) - 1]; }

int run_over_bus(const char* self, int frames) {
  QProcess host;
  if (!start_host(host, self))
    return 1;
  std::vector<std::unique_ptr<bus::CBusAutomationClient>> clients;
  for (int32_t i = 0; i < Clients; ++i) {
    const QString name = QStringLiteral("bench%1").arg(i);
    clients.push_back(std::make_unique<bus::CBusAutomationClient>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)));
    auto& c = *clients.back();
    c.call(method(DispId::CDNewClient), {number(i), text("bus bench " + std::to_string(i))});
    c.call(method(DispId::CDSetEventName), {number(i), text("wake")});
    c.call(method(DispId::CDAddMapping), {number(i), number(0x2000 + i), number(0x2000 + i), text("b"), text("e")});
  }
  Latencies latency;
  uint64_t lost = 0;
  const auto start = Clock::now();
  for (int n = 0; n < frames; ++n) {
    const int32_t i = n % Clients;
    auto& c = *clients[size_t(i)];
    AutomationArgument frame{AutomationArgument::Kind::variant, 0, {}, variant_from_frame(stamped(uint32_t(0x2000 + i)))};
    c.call(method(DispId::CDSendFrame), {number(i), frame});
    if (!c.wait_for_event("wake", 1s)) {
      ++lost;
      continue;
    }
    const int64_t woke = now_ns();
    const bus::CallOutcome received = c.call(method(DispId::CDReceiveFrame), {number(i)});
    if (!received.answered_true()) {
      ++lost;
      continue;
    }
    Frame back;
    frame_from_variant(received.frame, back);
    latency.ns.push_back(woke - stamp_of(back));
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("over the session bus: %d frames in %.3f s: %.0f frames/s round trips (send call, wake-up, receive "
              "call), %llu lost\n",
              frames, seconds, double(frames - int(lost)) / seconds, static_cast<unsigned long long>(lost));
  latency.print("over the session bus:");
  const bool floor_measured =
      run_plain_round_trips(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("bench0")), frames);
  host.terminate();
  host.waitForFinished(20000);
  return lost == 0 && floor_measured ? 0 : 1;
}

// The resident size of a process in kB (VmRSS), 0 when it cannot be read.
long resident_kb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

int run_memory(const char* self, int connections, int frames) {
  QProcess host;
  if (!start_host(host, self))
    return 1;
  const long before = resident_kb(host.processId());
  constexpr int32_t Watched = 0x300;
  constexpr int MonitorsAsked = 64;
  std::vector<std::unique_ptr<bus::CBusAutomationClient>> callers;
  int monitors = 0;
  for (int c = 0; c < connections; ++c) {
    callers.push_back(std::make_unique<bus::CBusAutomationClient>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("memory%1").arg(c))));
    auto& caller = *callers.back();
    for (int m = 0; m < MonitorsAsked; ++m) {
      const int32_t id = c * MonitorsAsked + m;
      if (!caller.call(method(DispId::MonitorNewClient), {number(id), text("watch")}).answered_true())
        continue;
      ++monitors;
      caller.call(method(DispId::MonitorSetEventName), {number(id), text("seen")});
      caller.call(method(DispId::MonitorStartMonitoring), {number(id), number(Watched), number(Watched)});
    }
  }
  auto& sender = *callers.front();
  sender.call(method(DispId::CDNewClient), {number(1), text("memory bench")});
  sender.call(method(DispId::CDSetEventName), {number(1), text("wake")});
  sender.call(method(DispId::CDAddMapping), {number(1), number(Watched), number(Watched), text("b"), text("e")});
  int echoed = 0;
  for (int n = 0; n < frames; ++n) {
    AutomationArgument frame{AutomationArgument::Kind::variant, 0, {}, variant_from_frame(stamped(uint32_t(Watched)))};
    sender.call(method(DispId::CDSendFrame), {number(1), frame});
    if (!sender.wait_for_event("wake", 1s)) // the echo, distributed to the monitors as well
      continue;
    ++echoed;
    sender.call(method(DispId::CDReceiveFrame), {number(1)});
  }
  const long after = resident_kb(host.processId());
  std::printf("dispatcher memory: %d connections asking for %d monitors each watching one id: %d monitors registered; "
              "%d frames (%d echoed): resident %.1f MB -> %.1f MB, %.1f MB more\n",
              connections, MonitorsAsked, monitors, frames, echoed, double(before) / 1024, double(after) / 1024,
              double(after - before) / 1024);
  host.terminate();
  host.waitForFinished(20000);
  return before > 0 && after > 0 ? 0 : 1;
}

// The real chain and its floor

constexpr int32_t ChainId = 0x2100;
constexpr int32_t SerialIndex = 3;
const QString FloorServerName = QStringLiteral("bench.FloorServer");
const QString FloorPath = QStringLiteral("/Application");
const QString FloorInterface = QStringLiteral("bench.Floor");
const QString FloorSignal = QStringLiteral("FrameWaiting");

// The floor's server: SendFrame(ay) keeps the frame, answers and signals its caller;
// ReceiveFrame() answers (true, the frame) while frames wait, else (false, nothing).
class FloorServer final : public QDBusVirtualObject {
public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() == QLatin1String("SendFrame")) {
      m_waiting.push_back(message.arguments().value(0).toByteArray());
      connection.send(message.createReply(QVariantList{true}));
      connection.send(QDBusMessage::createTargetedSignal(message.service(), FloorPath, FloorInterface, FloorSignal));
      return true;
    }
    QVariantList answer{!m_waiting.empty(), m_waiting.empty() ? QByteArray() : m_waiting.front()};
    if (!m_waiting.empty())
      m_waiting.erase(m_waiting.begin());
    connection.send(message.createReply(answer));
    return true;
  }

private:
  std::vector<QByteArray> m_waiting;
};

// The floor's middle, under the dispatcher's name: it answers every method TRUE, passes a
// sent frame on to the floor server after its answer, fetches what the server signals and
// wakes the client of the frame's routing identifier (its receive identifier).
class FloorMiddle final : public QDBusVirtualObject {
  Q_OBJECT
public:
  explicit FloorMiddle(QDBusConnection connection) : m_connection(std::move(connection)) {
    m_connection.connect(FloorServerName, FloorPath, FloorInterface, FloorSignal, this, SLOT(frameWaiting()));
  }
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QVariantList a = message.arguments();
    const int32_t id = a.value(0).toInt();
    const QString member = message.member();
    AutomationVariant frame;
    QVariantList answer{true};
    if (member == QLatin1String("CDSetEventName")) {
      m_clients[id] = {message.service(), a.value(1).toString()};
    } else if (member == QLatin1String("CDAddMapping")) {
      m_clientOf[uint32_t(a.value(2).toInt())] = id;
    } else if (member == QLatin1String("CDReceiveFrame")) {
      std::vector<QByteArray>& waiting = m_frames[id];
      answer = {!waiting.empty(), QVariant()};
      if (!waiting.empty()) {
        frame = {VtArray, 1, std::vector<uint8_t>(waiting.front().begin(), waiting.front().end())};
        waiting.erase(waiting.begin());
      }
      answer[1] = bus::marshal_variant(frame);
    }
    connection.send(message.createReply(answer));
    if (member == QLatin1String("CDSendFrame") && bus::unmarshal_variant(a.value(1), frame)) {
      QDBusMessage send = QDBusMessage::createMethodCall(FloorServerName, FloorPath, FloorInterface,
                                                         QStringLiteral("SendFrame"));
      send << QByteArray(reinterpret_cast<const char*>(frame.bytes.data()), qsizetype(frame.bytes.size()));
      m_connection.call(send, QDBus::Block);
    }
    return true;
  }

private slots:
  void frameWaiting() {
    std::vector<int32_t> woken;
    for (;;) {
      const QDBusMessage answer = m_connection.call(
          QDBusMessage::createMethodCall(FloorServerName, FloorPath, FloorInterface, QStringLiteral("ReceiveFrame")),
          QDBus::Block);
      if (answer.type() != QDBusMessage::ReplyMessage || !answer.arguments().value(0).toBool())
        break;
      const QByteArray bytes = answer.arguments().value(1).toByteArray();
      const int32_t id = m_clientOf[read_u32le(reinterpret_cast<const uint8_t*>(bytes.constData()))];
      m_frames[id].push_back(bytes);
      woken.push_back(id);
    }
    for (int32_t id : woken) {
      const auto& [service, event] = m_clients[id];
      QDBusMessage wake = QDBusMessage::createTargetedSignal(service, bus::ObjectPath, bus::Interface, bus::WakeSignal);
      wake << event;
      m_connection.send(wake);
    }
  }

private:
  QDBusConnection m_connection;
  std::map<int32_t, std::pair<QString, QString>> m_clients;
  std::map<uint32_t, int32_t> m_clientOf;
  std::map<int32_t, std::vector<QByteArray>> m_frames;
};

class QuietMessages final : public servers::IUserMessages {
public:
  void PostServerException(const servers::ServerException&) override {}
  void PostMissingClientName() override {}
  void PostServerProblem(servers::ServerProblem, const std::string&, const std::string&) override {}
};

// The dispatcher with its real connections; new clients go to the serial server.
int run_chain_host(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ClientMappingRegistry().SetDefaultServer(SerialIndex);
  CLocalEvents events;
  servers::bus::CBusServerDirectory directory(QDBusConnection::sessionBus(), events);
  servers::CSystemClock clock;
  QuietMessages messages;
  servers::CServerConnectionFactory factory(directory, clock, messages, events, "ZOV_COMMUNICATION_DISPATCHER");
  std::string reason;
  return bus::run_dispatcher_service(factory, &reason) == bus::ServiceResult::ended ? 0 : 1;
}

int run_floor_process(int argc, char** argv, bool middle) {
  QCoreApplication app(argc, argv);
  QDBusConnection connection = QDBusConnection::sessionBus();
  FloorServer server;
  FloorMiddle forwarder(connection);
  if (middle)
    connection.registerVirtualObject(bus::ObjectPath, &forwarder);
  else
    connection.registerVirtualObject(FloorPath, &server);
  if (!connection.registerService(middle ? bus::BusName : FloorServerName))
    return 1;
  bus::quit_on_termination_signals();
  return QCoreApplication::exec();
}

bool await_name(const QString& name) {
  QDeadlineTimer guard(20s);
  while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value()) {
    if (guard.hasExpired())
      return false;
    QThread::msleep(5);
  }
  return true;
}

// Starts a process and waits until it owns name.
bool start_owner(QProcess& process, const QString& program, const QStringList& arguments, const QString& name) {
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(program, arguments);
  if (process.waitForStarted() && await_name(name))
    return true;
  std::printf("%s did not take the name %s\n", qPrintable(program), qPrintable(name));
  return false;
}

void stop_process(QProcess& process) {
  process.terminate();
  if (!process.waitForFinished(20000))
    process.kill();
}

// The median round trip of the client "chain" with `registered` more clients on connections
// of their own, all over a dispatcher already running; 0 when frames were lost.
double chain_trips_median_us(int frames, int registered) {
  std::vector<std::unique_ptr<bus::CBusAutomationClient>> others;
  for (int k = 0; k < registered; ++k) {
    others.push_back(std::make_unique<bus::CBusAutomationClient>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("registered%1").arg(k))));
    others.back()->call(method(DispId::CDNewClient), {number(1000 + k), text("registered")});
    others.back()->call(method(DispId::CDSetEventName), {number(1000 + k), text("wake")});
  }
  bus::CBusAutomationClient client(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("chain")));
  client.call(method(DispId::CDNewClient), {number(1), text("chain bench")});
  client.call(method(DispId::CDSetEventName), {number(1), text("wake")});
  client.call(method(DispId::CDAddMapping), {number(1), number(ChainId), number(ChainId), text("b"), text("e")});
  Latencies latency;
  const int warm_up = std::min(frames, 50);
  for (int n = 0; n < warm_up + frames; ++n) {
    AutomationArgument frame{AutomationArgument::Kind::variant, 0, {}, variant_from_frame(stamped(ChainId))};
    const int64_t sent = now_ns();
    if (!client.call(method(DispId::CDSendFrame), {number(1), frame}).answered_true() ||
        !client.wait_for_event("wake", 2s) || !client.call(method(DispId::CDReceiveFrame), {number(1)}).answered_true())
      break;
    if (n >= warm_up)
      latency.ns.push_back(now_ns() - sent);
  }
  if (latency.ns.size() != size_t(frames))
    return 0;
  std::sort(latency.ns.begin(), latency.ns.end());
  return double(latency.ns[latency.ns.size() / 2]) / 1000.0;
}

// The median round trip (send call to the receive call's answer) of one client, with
// `registered` more bus connections that each registered a client; 0 when frames were lost.
double chain_median_us(bool floor, const char* self, int frames, int registered) {
  QProcess server, host;
  const bool started =
      floor ? start_owner(server, QString::fromLocal8Bit(self), {QStringLiteral("--floor-server")}, FloorServerName) &&
                  start_owner(host, QString::fromLocal8Bit(self), {QStringLiteral("--floor-middle")}, bus::BusName)
            : start_owner(server, QString::fromLocal8Bit(ZOV_SERIAL_SERVER_PROGRAM), {},
                          QString::fromStdString(servers::connection_traits(SerialIndex).progId)) &&
                  start_owner(host, QString::fromLocal8Bit(self), {QStringLiteral("--chain-host")}, bus::BusName);
  double median = 0;
  if (started) {
    median = chain_trips_median_us(frames, registered);
    // Closed once their clients are gone: the bus thread forgets a client as it goes.
    for (int k = 0; k < registered; ++k)
      QDBusConnection::disconnectFromBus(QStringLiteral("registered%1").arg(k));
    QDBusConnection::disconnectFromBus(QStringLiteral("chain"));
  }
  stop_process(host);
  stop_process(server);
  return median;
}

int run_chain(const char* self, int frames, int registered) {
  int result = 0;
  for (int others : {0, registered}) {
    const double chain = chain_median_us(false, self, frames, others);
    const double floor = chain_median_us(true, self, frames, others);
    std::printf("the real chain (client -> dispatcher -> ZOV_SerialServer and back, 5 calls + 2 signals), %d more "
                "connections registered: median %.1f us; its three-process QtDBus floor: %.1f us; chain/floor %.2f\n",
                others, chain, floor, floor > 0 ? chain / floor : 0.0);
    if (chain == 0 || floor == 0)
      result = 1;
  }
  return result;
}

int run_host(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  fakes::FakeConnectionFactory connections(fakes::FrameHandling::echo);
  PingObject ping;
  QDBusConnection::sessionBus().registerVirtualObject(PingPath, &ping);
  QDBusConnection::sessionBus().registerService(PingName);
  std::string reason;
  return bus::run_dispatcher_service(connections, &reason) == bus::ServiceResult::ended ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  if (argc > 1 && std::strcmp(argv[1], "--host") == 0)
    return run_host(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--chain-host") == 0)
    return run_chain_host(argc, argv);
  if (argc > 1 && (std::strcmp(argv[1], "--floor-server") == 0 || std::strcmp(argv[1], "--floor-middle") == 0))
    return run_floor_process(argc, argv, std::strcmp(argv[1], "--floor-middle") == 0);
  dispatcher::bus::testing::ensure_private_bus(argc, argv);
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  if (argc > 1 && std::strcmp(argv[1], "--memory") == 0) {
    QCoreApplication app(argc, argv);
    return run_memory(argv[0], 200, 25);
  }
  if (argc > 1 && std::strcmp(argv[1], "--chain") == 0) {
    QCoreApplication app(argc, argv);
    return run_chain(argv[0], 3000, 200);
  }

  const InProcessResult work = run_routing_work(smoke ? 100 : 200000);
  std::printf("in process, one thread: %d fake connections delivering to %d clients: %llu frames routed in %.3f s: %.0f "
              "frames/s, %llu lost\n",
              Clients, Clients, static_cast<unsigned long long>(work.received), work.seconds,
              double(work.received) / work.seconds, static_cast<unsigned long long>(work.lost));
  const InProcessResult routed = run_routing(smoke ? 100 : 200000);
  std::printf("in process, with the distributor thread: %d fake connections delivering to %d clients: %llu frames routed in %.3f s: %.0f frames/s, "
              "%llu lost\n",
              Clients, Clients, static_cast<unsigned long long>(routed.received), routed.seconds,
              double(routed.received) / routed.seconds, static_cast<unsigned long long>(routed.lost));
  InProcessResult trips = run_round_trips(smoke ? 50 : 5000);
  std::printf("in process: %d clients sending through echoing connections, one frame in flight each: %.0f frames/s, "
              "%llu lost\n",
              Clients, double(trips.received) / trips.seconds, static_cast<unsigned long long>(trips.lost));
  trips.latency.print("in process:");

  QCoreApplication app(argc, argv);
  int result = run_over_bus(argv[0], smoke ? 50 : 5000);
  result = std::max(result, run_chain(argv[0], smoke ? 20 : 3000, smoke ? 2 : 200));
  return smoke && result == 0 ? run_memory(argv[0], 2, 2) : result;
}

#include "dispatcher_routing_bench.moc"
