// The automation interface end to end on the private session bus: the running dispatcher as
// the owner of its name, frames going round through a dispatcher with echoing connections,
// the variant checks on the wire, callers kept apart, the three outcomes of a call, and the
// command-line client.

#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/c_bus_automation_client.h"
#include "dispatcher/bus/tests/private_bus.h"
#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/record_table.h"
#include "dispatcher/servers_bus/backend_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace dispatcher::bus {
namespace {

using namespace std::chrono_literals;

QDBusConnection main_bus() { return QDBusConnection::sessionBus(); }

using testing::await_owned;

// A dispatcher program running for the length of a test; it must end cleanly on SIGTERM.
class RunningDispatcher {
public:
  explicit RunningDispatcher(const char* program) {
    // The program registers itself with the bus at each start; in a data folder of its own
    // the bus never sees that, so no later test finds a dispatcher the bus would start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QString::fromLocal8Bit(program), {});
    EXPECT_TRUE(m_process.waitForStarted());
    EXPECT_TRUE(await_owned(true));
  }
  ~RunningDispatcher() {
    if (m_process.state() != QProcess::NotRunning) {
      EXPECT_TRUE(ends_on_sigterm_within(20000));
    }
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_process.exitCode(), 0);
    EXPECT_TRUE(await_owned(false));
  }

  bool ends_on_sigterm_within(int milliseconds) {
    m_process.terminate();
    return m_process.waitForFinished(milliseconds);
  }

  qint64 pid() const { return m_process.processId(); }

private:
  QTemporaryDir m_data;
  QProcess m_process;
};

// A figure of a process's status in kB (field "VmRSS:" or "VmHWM:"), 0 when it cannot be read.
size_t status_kb(qint64 pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0)
      return size_t(std::strtoull(line.c_str() + field.size(), nullptr, 10));
  return 0;
}

// A process's resident memory in kB, 0 when it cannot be read.
size_t resident_kb(qint64 pid) { return status_kb(pid, "VmRSS:"); }
// The most resident memory the process had so far, in kB.
size_t peak_resident_kb(qint64 pid) { return status_kb(pid, "VmHWM:"); }

AutomationArgument number(int32_t n) { return {AutomationArgument::Kind::number, n, {}, {}}; }
AutomationArgument text(std::string t) { return {AutomationArgument::Kind::text, 0, std::move(t), {}}; }
AutomationArgument variant(AutomationVariant v) { return {AutomationArgument::Kind::variant, 0, {}, std::move(v)}; }
AutomationArgument text_of_length(size_t length) { return text(std::string(length, 'n')); }

Frame frame_with(uint32_t routing, uint8_t marker) {
  Frame frame{};
  write_u32le(frame.data(), routing);
  frame[4] = marker;
  frame[FrameSize - 1] = marker;
  return frame;
}

CallOutcome call(CBusAutomationClient& client, DispId id, std::vector<AutomationArgument> arguments) {
  return client.call(*find_method(int32_t(id)), arguments);
}

// A client registered with an event and one mapping whose txId and rxId are routing.
void register_client(CBusAutomationClient& client, int32_t id, const std::string& event, int32_t routing) {
  ASSERT_TRUE(call(client, DispId::CDNewClient, {number(id), text("client " + std::to_string(id))}).answered_true());
  ASSERT_TRUE(call(client, DispId::CDSetEventName, {number(id), text(event)}).answered_true());
  ASSERT_TRUE(call(client, DispId::CDAddMapping, {number(id), number(routing), number(routing), text("d"), text("c")})
                  .answered_true());
}

TEST(DispatcherOnTheBus, IsTheActiveObjectExactlyWhileItOwnsItsName) {
  CBusAutomationClient client(main_bus());
  EXPECT_FALSE(client.dispatcher_running());
  const CallOutcome absent = call(client, DispId::CDNewClient, {number(1), text("x")});
  EXPECT_EQ(absent.kind, CallOutcome::Kind::call_failed);
  {
    RunningDispatcher dispatcher(ZOV_DISPATCHER_PROGRAM);
    EXPECT_TRUE(client.dispatcher_running());
    QProcess second;
    second.start(QString::fromLocal8Bit(ZOV_DISPATCHER_PROGRAM), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("already running"));
  }
  EXPECT_FALSE(client.dispatcher_running());
}

TEST(DispatcherOnTheBus, AFrameGoesRoundAndWakesOnlyItsOwnClient) {
  RunningDispatcher dispatcher(ZOV_ECHO_HOST);
  CBusAutomationClient mine(main_bus());
  CBusAutomationClient other(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other")));
  // A name beyond ASCII: the core keeps it as Windows-1252, the signal brings it back as sent.
  register_client(mine, 1, "wäke", 0x100);
  register_client(other, 2, "wäke", 0x200);
  const Frame sent = frame_with(0x100, 0x5A);
  ASSERT_TRUE(call(mine, DispId::CDSendFrame, {number(1), variant(variant_from_frame(sent))}).answered_true());
  ASSERT_TRUE(mine.wait_for_event("wäke", 20s));
  // The other caller can neither take nor remove what is mine, nor does it hear my event.
  EXPECT_FALSE(call(other, DispId::CDReceiveFrame, {number(1)}).answered_true());
  EXPECT_FALSE(call(other, DispId::CDRemClient, {number(1)}).answered_true());
  EXPECT_EQ(other.take_events("wäke"), 0);
  const CallOutcome received = call(mine, DispId::CDReceiveFrame, {number(1)});
  ASSERT_TRUE(received.answered_true());
  EXPECT_EQ(received.frame.type, VtArray);
  EXPECT_EQ(received.frame.dimensions, 1u);
  EXPECT_EQ(received.frame.bytes, std::vector<uint8_t>(sent.begin(), sent.end()));
  const CallOutcome empty = call(mine, DispId::CDReceiveFrame, {number(1)});
  EXPECT_EQ(empty.kind, CallOutcome::Kind::answered);
  EXPECT_FALSE(empty.result);
  EXPECT_TRUE(call(mine, DispId::CDRemClient, {number(1)}).answered_true());
  EXPECT_TRUE(call(other, DispId::CDRemClient, {number(2)}).answered_true());
  QDBusConnection::disconnectFromBus(QStringLiteral("other"));
}

TEST(DispatcherOnTheBus, ACallerThatLeavesTheBusLosesItsIds) {
  RunningDispatcher dispatcher(ZOV_ECHO_HOST);
  {
    CBusAutomationClient leaving(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("leaving")));
    ASSERT_TRUE(call(leaving, DispId::CDNewClient, {number(4), text("leaving")}).answered_true());
    ASSERT_TRUE(call(leaving, DispId::MonitorNewClient, {number(4), text("leaving")}).answered_true());
  }
  CBusAutomationClient staying(main_bus());
  EXPECT_FALSE(call(staying, DispId::CDNewClient, {number(4), text("staying")}).answered_true()) << "still taken";
  QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
  // The dispatcher hears of the departure from the bus daemon. Each try is a round trip to the
  // dispatcher, so the loop waits on it, never on the clock; the limit only guards a hang.
  QDeadlineTimer guard(20s);
  bool claimed = false;
  while (!claimed && !guard.hasExpired()) {
    claimed = call(staying, DispId::CDNewClient, {number(4), text("staying")}).answered_true();
  }
  EXPECT_TRUE(claimed);
  EXPECT_TRUE(call(staying, DispId::MonitorNewClient, {number(4), text("staying")}).answered_true());
}

// One connection asking for 10,000 clients gets the most a caller may hold and FALSE for the
// rest; another connection is served as before.
TEST(DispatcherOnTheBus, OneCallerIsRefusedPastItsBound) {
  RunningDispatcher dispatcher(ZOV_ECHO_HOST);
  CBusAutomationClient greedy(main_bus());
  size_t accepted = 0;
  for (int32_t id = 1; id <= 10000; ++id) {
    const CallOutcome outcome = call(greedy, DispId::CDNewClient, {number(id), text("greedy")});
    ASSERT_EQ(outcome.kind, CallOutcome::Kind::answered);
    accepted += outcome.result;
  }
  EXPECT_EQ(accepted, MaxRecordsPerOwner);
  {
    CBusAutomationClient modest(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("modest")));
    EXPECT_TRUE(call(modest, DispId::CDNewClient, {number(20000), text("modest")}).answered_true());
    EXPECT_TRUE(call(modest, DispId::CDRemClient, {number(20000)}).answered_true());
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("modest"));
  EXPECT_TRUE(call(greedy, DispId::CDRemClient, {number(1)}).answered_true());
  EXPECT_TRUE(call(greedy, DispId::CDNewClient, {number(10001), text("greedy")}).answered_true()) << "room again";
}

// A caller of the dispatcher program that sends texts of any length and mappings without end
// (each of 64 clients: two mappings of 1 MiB texts and 72 of the longest texts taken): past
// the bounds every call answers FALSE, and the program's resident memory grows by less than
// MaxGrowthKb: what the bounds let a caller hold (64 clients of 64 mappings of two 4 kB texts,
// 32 MiB, the connections' copies as much again) with room for the bus's buffers, far from the
// 1 GB the refused texts alone would take.
// A sanitizer build keeps freed memory aside and maps shadow memory for what was touched, so
// there the program's resident size says nothing of what it holds: checked in plain builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZOV_RESIDENT_SIZE_IS_HELD_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZOV_RESIDENT_SIZE_IS_HELD_MEMORY 0
#endif
#endif
#ifndef ZOV_RESIDENT_SIZE_IS_HELD_MEMORY
#define ZOV_RESIDENT_SIZE_IS_HELD_MEMORY 1
#endif

TEST(DispatcherOnTheBus, ACallerSendingTextsAndMappingsPastTheBoundsKeepsTheProgramSmall) {
  constexpr size_t MaxGrowthKb = 96 * 1024;
  RunningDispatcher dispatcher(ZOV_DISPATCHER_PROGRAM);
  CBusAutomationClient greedy(main_bus());
  const std::string longest(MaxTextLength, 'x');
  const std::string huge(size_t(1) << 20, 'x');
  for (int32_t id = 1; id <= int32_t(MaxRecordsPerOwner); ++id)
    ASSERT_TRUE(call(greedy, DispId::CDNewClient, {number(id), text("greedy")}).answered_true());
  const size_t before = resident_kb(dispatcher.pid());
  ASSERT_GT(before, 0u);

  size_t refused_texts = 0;
  size_t added = 0;
  for (int32_t id = 1; id <= int32_t(MaxRecordsPerOwner); ++id) {
    for (int32_t n = 0; n < 2; ++n) {
      const CallOutcome outcome =
          call(greedy, DispId::CDAddMapping, {number(id), number(n), number(n), text(huge), text(n ? longest : huge)});
      ASSERT_EQ(outcome.kind, CallOutcome::Kind::answered);
      refused_texts += !outcome.result;
    }
    for (int32_t n = 0; n < int32_t(MaxMappingsPerClient) + 8; ++n)
      added += call(greedy, DispId::CDAddMapping, {number(id), number(n), number(n), text(longest), text(longest)})
                   .answered_true();
  }
  EXPECT_EQ(refused_texts, 2 * MaxRecordsPerOwner);
  EXPECT_EQ(added, MaxRecordsPerOwner * MaxMappingsPerClient);
  const size_t after = resident_kb(dispatcher.pid());
  std::printf("resident memory of the dispatcher: %zu kB before, %zu kB after\n", before, after);
  if (ZOV_RESIDENT_SIZE_IS_HELD_MEMORY) {
    EXPECT_LT(after - std::min(after, before), MaxGrowthKb);
  }
  for (int32_t id = 1; id <= int32_t(MaxRecordsPerOwner); ++id)
    EXPECT_TRUE(call(greedy, DispId::CDRemClient, {number(id)}).answered_true());
}

// The methods of the interface and the D-Bus types of their in-arguments, as the running
// dispatcher's introspection data tells them.
struct IntrospectedMethod {
  QString name;
  QStringList arguments;
};

std::vector<IntrospectedMethod> introspected_methods(const QDBusConnection& connection) {
  const QDBusMessage reply = connection.call(QDBusMessage::createMethodCall(
      BusName, ObjectPath, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect")));
  QXmlStreamReader xml(reply.arguments().value(0).toString());
  std::vector<IntrospectedMethod> methods;
  bool inInterface = false;
  bool inMethod = false;
  while (!xml.atEnd()) {
    xml.readNext();
    const auto attribute = [&xml](const char* name) { return xml.attributes().value(QLatin1String(name)).toString(); };
    if (xml.isStartElement() && xml.name() == QLatin1String("interface"))
      inInterface = attribute("name") == Interface;
    else if (xml.isEndElement() && xml.name() == QLatin1String("interface"))
      inInterface = false;
    else if (xml.isStartElement() && xml.name() == QLatin1String("method") && inInterface) {
      inMethod = true;
      methods.push_back({attribute("name"), {}});
    } else if (xml.isEndElement() && xml.name() == QLatin1String("method"))
      inMethod = false;
    else if (inMethod && xml.isStartElement() && xml.name() == QLatin1String("arg") &&
             attribute("direction") != QLatin1String("out"))
      methods.back().arguments << attribute("type");
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return methods;
}

// A call of an introspected method: the id first, the text at its position, a short text at
// every other text's, a frame for a variant.
QDBusMessage call_of(const IntrospectedMethod& method, int32_t id, int text_position, const QString& text) {
  QDBusMessage call = QDBusMessage::createMethodCall(BusName, ObjectPath, Interface, method.name);
  for (int position = 0; position < method.arguments.size(); ++position) {
    const QString& type = method.arguments[position];
    if (type == QLatin1String("i"))
      call << (position == 0 ? id : 1);
    else if (type == QLatin1String("s"))
      call << (position == text_position ? text : QStringLiteral("t"));
    else if (type == VariantSignature)
      call << marshal_variant(variant_from_frame(frame_with(1, 1)));
    else
      ADD_FAILURE() << method.name.toStdString() << " takes " << type.toStdString() << ", unknown to the test";
  }
  return call;
}

bool answered_true(const QDBusConnection& connection, const QDBusMessage& call) {
  const QDBusMessage reply = connection.call(call, QDBus::Block, 120000);
  EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << call.member().toStdString() << ": " << reply.errorMessage().toStdString();
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

// Whether the method takes the text at the position, asked the way a caller gets TRUE from
// it: with an id nobody holds (a registration), else with an id whose client and monitor the
// caller registered first. The records go again.
bool method_takes(const QDBusConnection& connection, const IntrospectedMethod& method, int position,
                  const QString& text, int32_t id) {
  CBusAutomationClient caller(connection);
  bool taken = answered_true(connection, call_of(method, id, position, text));
  if (!taken) {
    EXPECT_TRUE(call(caller, DispId::CDNewClient, {number(id), text_of_length(1)}).answered_true());
    EXPECT_TRUE(call(caller, DispId::MonitorNewClient, {number(id), text_of_length(1)}).answered_true());
    taken = answered_true(connection, call_of(method, id, position, text));
  }
  call(caller, DispId::CDRemClient, {number(id)});
  call(caller, DispId::MonitorRemClient, {number(id)});
  return taken;
}

// A text of count characters outside the Basic Multilingual Plane, four UTF-8 bytes each.
QString four_byte_characters(size_t count) {
  const char32_t character = U'\U0001F600';
  QString text;
  for (size_t n = 0; n < count; ++n)
    text += QString::fromUcs4(&character, 1);
  return text;
}

// Every text argument of every method the dispatcher tells of keeps the one bound: the
// longest text taken, one byte more refused (a FALSE, no failed call). A method or argument
// added later is in the walk without a change here.
TEST(DispatcherOnTheBus, EveryTextArgumentOfEveryMethodTakesTheBoundAndRefusesOneByteMore) {
  RunningDispatcher dispatcher(ZOV_DISPATCHER_PROGRAM);
  const std::vector<IntrospectedMethod> methods = introspected_methods(main_bus());
  ASSERT_EQ(methods.size(), AutomationMethods.size());
  int32_t id = 1;
  bool anyText = false;
  for (const IntrospectedMethod& method : methods) {
    for (int position = 0; position < method.arguments.size(); ++position) {
      if (method.arguments[position] != QLatin1String("s"))
        continue;
      anyText = true;
      SCOPED_TRACE(method.name.toStdString() + " argument " + std::to_string(position));
      EXPECT_TRUE(method_takes(main_bus(), method, position, QString(qsizetype(MaxTextLength), QLatin1Char('x')), id++));
      EXPECT_FALSE(method_takes(main_bus(), method, position, QString(qsizetype(MaxTextLength + 1), QLatin1Char('x')), id++));
      // Counted in the bytes that cross the bus: characters of two bytes each, one byte too many;
      // characters of four bytes each, at the bound (however long their held form) and past it.
      const QString wide = QString(qsizetype(MaxTextLength / 2), QChar(0xE9)) + QLatin1Char('x');
      EXPECT_FALSE(method_takes(main_bus(), method, position, wide, id++));
      EXPECT_TRUE(method_takes(main_bus(), method, position, four_byte_characters(MaxTextLength / 4), id++));
      EXPECT_FALSE(method_takes(main_bus(), method, position, four_byte_characters(MaxTextLength / 4) + QLatin1Char('x'), id++));
    }
  }
  EXPECT_TRUE(anyText);
}

// The heavy calls below have a test entry of their own (the bus moves 1 GiB for them).

// 64 callers, each with an 8 MiB client name and an 8 MiB monitor name: every one is refused,
// and while the callers stay connected (their records would stay with them) the program's
// resident memory grows by less than 64 MiB. Unbounded, the monitors' names alone held 512 MiB.
TEST(DispatcherUnderLargeCalls, EightMebibyteNamesOf64CallersLeaveTheProgramSmall) {
  constexpr size_t MaxGrowthKb = 64 * 1024;
  constexpr int Callers = 64;
  RunningDispatcher dispatcher(ZOV_DISPATCHER_PROGRAM);
  const std::string huge(size_t(8) << 20, 'x');
  const size_t before = resident_kb(dispatcher.pid());
  ASSERT_GT(before, 0u);
  QStringList callers;
  for (int32_t n = 1; n <= Callers; ++n) {
    callers << QStringLiteral("caller %1").arg(n);
    CBusAutomationClient caller(QDBusConnection::connectToBus(QDBusConnection::SessionBus, callers.back()));
    for (const DispId registration : {DispId::CDNewClient, DispId::MonitorNewClient}) {
      const CallOutcome outcome = call(caller, registration, {number(n), text(huge)});
      EXPECT_EQ(outcome.kind, CallOutcome::Kind::answered);
      EXPECT_FALSE(outcome.result);
    }
  }
  const size_t after = resident_kb(dispatcher.pid());
  std::printf("resident memory of the dispatcher: %zu kB before, %zu kB after\n", before, after);
  if (ZOV_RESIDENT_SIZE_IS_HELD_MEMORY) {
    EXPECT_LT(after - std::min(after, before), MaxGrowthKb);
  }
  for (const QString& name : callers)
    QDBusConnection::disconnectFromBus(name);
}

// Calls of many connections at once: each sends its calls without waiting, so the bus daemon
// hands them to the dispatcher as fast as it reads. Answers whether every call was answered
// FALSE (a name past the bound of texts).
bool all_refused_at_once(int callers, const std::vector<DispId>& registrations, const QString& name) {
  std::vector<QDBusPendingCall> pending;
  QStringList connections;
  for (int32_t n = 1; n <= callers; ++n) {
    connections << QStringLiteral("burst %1").arg(n);
    QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connections.back());
    for (const DispId registration : registrations) {
      QDBusMessage call = QDBusMessage::createMethodCall(BusName, ObjectPath, Interface,
                                                         QLatin1String(find_method(int32_t(registration))->name));
      call << n << name;
      pending.push_back(caller.asyncCall(call, 600000));
    }
  }
  bool refused = true;
  for (QDBusPendingCall& call : pending) {
    call.waitForFinished();
    const QDBusMessage reply = call.reply();
    refused = refused && reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().value(0).toBool();
  }
  pending.clear();
  for (const QString& connection : connections)
    QDBusConnection::disconnectFromBus(connection);
  return refused;
}

// Waits until the dispatcher's resident memory is within bound_kb of idle_kb. Each look follows
// a round trip to the dispatcher's main thread (a call it answers after all earlier ones), so
// the loop waits on the dispatcher; the limit only guards a hang.
size_t resident_after_settling(const RunningDispatcher& dispatcher, size_t idle_kb, size_t bound_kb) {
  CBusAutomationClient client(main_bus());
  QDeadlineTimer guard(10000);
  size_t resident = 0;
  do {
    call(client, DispId::CDRemClient, {number(0)});
    resident = resident_kb(dispatcher.pid());
  } while (resident > idle_kb + bound_kb && !guard.hasExpired());
  return resident;
}

// Many large calls at the same time: 64 connections each sending an 8 MiB client name and an
// 8 MiB monitor name, then 3 each sending a 100 MiB client name. The dispatcher takes from the
// bus only what it is about to judge (the daemon keeps the rest, as for any slow reader), so
// its resident memory stays within a bound of its idle figure during the burst (the call being
// judged and libdbus's read buffer of it, with room to spare), and it gives the memory back once
// the callers are answered.
TEST(DispatcherUnderLargeCalls, ManyLargeCallsAtOnceKeepTheProgramWithinItsBound) {
  constexpr size_t IdleMarginKb = 10 * 1024;
  const struct {
    int callers;
    size_t mebibytes;
    std::vector<DispId> registrations;
    size_t peak_bound_kb;
  } bursts[] = {
      {64, 8, {DispId::CDNewClient, DispId::MonitorNewClient}, 64 * 1024},
      {3, 100, {DispId::CDNewClient}, 256 * 1024},
  };
  RunningDispatcher dispatcher(ZOV_DISPATCHER_PROGRAM);
  const size_t idle = resident_kb(dispatcher.pid());
  ASSERT_GT(idle, 0u);
  for (const auto& burst : bursts) {
    SCOPED_TRACE(std::to_string(burst.callers) + " callers of " + std::to_string(burst.mebibytes) + " MiB");
    EXPECT_TRUE(all_refused_at_once(burst.callers, burst.registrations, QString(qsizetype(burst.mebibytes << 20), QLatin1Char('x'))));
    const size_t peak = peak_resident_kb(dispatcher.pid());
    const size_t after = resident_after_settling(dispatcher, idle, IdleMarginKb);
    std::printf("resident memory of the dispatcher: %zu kB idle, %zu kB at the peak, %zu kB after\n", idle, peak, after);
    if (ZOV_RESIDENT_SIZE_IS_HELD_MEMORY) {
      EXPECT_LT(peak - std::min(peak, idle), burst.peak_bound_kb);
      EXPECT_LT(after - std::min(after, idle), IdleMarginKb);
    }
  }
}

// Whether the dispatcher serves a connection at once, on the bus's own thread (Ping) and on
// the main one (a registration; its name is one the mapping store does not keep, so the
// answer waits for no disk). The wait guards a wedge, not a speed: after a large call to the
// session connection, QtDBus's copy of it is freed while the registration asks that connection
// for the caller's user id, which on a loaded machine took over a second; a sanitizer build
// also frees the memory's shadow.
constexpr int AtOnceMs = ZOV_RESIDENT_SIZE_IS_HELD_MEMORY ? 10000 : 30000;

void expect_served_at_once(const QDBusConnection& connection, int32_t id) {
  const QDBusMessage ping = connection.call(
      QDBusMessage::createMethodCall(BusName, ObjectPath, QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
      QDBus::Block, AtOnceMs);
  ASSERT_EQ(ping.type(), QDBusMessage::ReplyMessage) << ping.errorMessage().toStdString();
  QDBusMessage registration = QDBusMessage::createMethodCall(BusName, ObjectPath, Interface, QStringLiteral("CDNewClient"));
  registration << id << QString(300, QLatin1Char('n'));
  const QDBusMessage registered = connection.call(registration, QDBus::Block, AtOnceMs);
  ASSERT_EQ(registered.type(), QDBusMessage::ReplyMessage) << registered.errorMessage().toStdString();
  EXPECT_TRUE(registered.arguments().value(0).toBool());
}

// The program's connection to the bus beside the one that owns its name (QtDBus's session
// connection, which the program asks for its callers' user ids); empty when there is not one.
QString session_connection_of(const RunningDispatcher& dispatcher) {
  QDBusConnectionInterface& bus = *main_bus().interface();
  const QString owner = bus.serviceOwner(BusName);
  QStringList found;
  for (const QString& name : bus.registeredServiceNames().value())
    if (name.startsWith(QLatin1Char(':')) && name != owner && bus.servicePid(name).value() == uint(dispatcher.pid()))
      found << name;
  return found.size() == 1 ? found.front() : QString();
}

// A message larger than libdbus reads before it waits for it to be freed (64 MiB, and 100 MiB
// in two arrays, the most one array holds being 64 MiB): a call to a method the object does not
// have, or a back-end server's wake-up signal with a name of that size.
QDBusMessage large_message(const QString& destination, qsizetype mebibytes, bool wake_up_signal) {
  if (wake_up_signal) {
    QDBusMessage wake = QDBusMessage::createTargetedSignal(destination, servers::bus::BackendObjectPath,
                                                           servers::bus::BackendInterface, servers::bus::FrameWaitingSignal);
    return wake << QString(mebibytes << 20, QLatin1Char('x'));
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(destination, ObjectPath, QStringLiteral("Some.Other.Interface"), QStringLiteral("NoSuchMethod"));
  const qsizetype arrays = mebibytes > 64 ? 2 : 1;
  for (qsizetype a = 0; a < arrays; ++a)
    call << QByteArray((mebibytes << 20) / arrays, 'x');
  return call;
}

// Large messages from one connection to each of the program's connections: calls to the
// object's own, and a call and a wake-up signal to the session connection (by its unique name),
// which hands signals of that kind to the main thread. Each call is answered, and after each
// message a new connection is served at once (its user id asked over the session connection);
// SIGTERM then ends the program within seconds.
TEST(DispatcherUnderLargeCalls, CallsOfAHundredMebibytesWedgeNobody) {
  RunningDispatcher dispatcher(ZOV_DISPATCHER_PROGRAM);
  const QString session = session_connection_of(dispatcher);
  ASSERT_FALSE(session.isEmpty());
  const struct {
    QString destination;
    qsizetype mebibytes;
    bool wake_up_signal;
    const char* answer; // the error the call is answered with
  } messages[] = {
      {BusName, 64, false, "org.freedesktop.DBus.Error.UnknownInterface"},
      {BusName, 100, false, "org.freedesktop.DBus.Error.UnknownInterface"},
      {session, 64, false, "org.freedesktop.DBus.Error.UnknownObject"},
      {session, 64, true, nullptr},
  };
  QDBusConnection large = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("large"));
  int32_t id = 1;
  for (const auto& message : messages) {
    SCOPED_TRACE((message.destination + QStringLiteral(", %1 MiB").arg(message.mebibytes)).toStdString());
    const QDBusMessage sent = large_message(message.destination, message.mebibytes, message.wake_up_signal);
    // The bus moves such a message in small pieces: the waits are long, they only guard a hang.
    if (message.answer) {
      EXPECT_EQ(large.call(sent, QDBus::Block, 600000).errorName().toStdString(), message.answer);
    } else {
      // The signal has been read once a call sent after it is answered.
      ASSERT_TRUE(large.send(sent));
      const QDBusMessage ping = QDBusMessage::createMethodCall(session, ObjectPath, QStringLiteral("org.freedesktop.DBus.Peer"),
                                                               QStringLiteral("Ping"));
      EXPECT_EQ(large.call(ping, QDBus::Block, 600000).type(), QDBusMessage::ReplyMessage);
    }
    {
      const QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
      expect_served_at_once(other, id++);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("other"));
    ASSERT_FALSE(HasFatalFailure());
  }
  EXPECT_TRUE(dispatcher.ends_on_sigterm_within(3000));
  QDBusConnection::disconnectFromBus(QStringLiteral("large"));
}

TEST(DispatcherOnTheBus, OnlyFrameVariantsOfTheRightShapeAreSent) {
  RunningDispatcher dispatcher(ZOV_ECHO_HOST);
  CBusAutomationClient client(main_bus());
  register_client(client, 1, "e", 7);
  const AutomationVariant good = variant_from_frame(frame_with(7, 1));
  AutomationVariant typed = good;
  typed.type = VtByteArray;
  AutomationVariant short_one = good;
  short_one.bytes.pop_back();
  AutomationVariant two_dims = good;
  two_dims.dimensions = 2;
  EXPECT_TRUE(call(client, DispId::CDSendFrame, {number(1), variant(good)}).answered_true());
  for (const AutomationVariant& bad : {typed, short_one, two_dims}) {
    const CallOutcome refused = call(client, DispId::CDSendFrame, {number(1), variant(bad)});
    EXPECT_EQ(refused.kind, CallOutcome::Kind::answered);
    EXPECT_FALSE(refused.result);
  }
  // Arguments of the wrong types are a failed call, not a FALSE.
  const CallOutcome wrong = call(client, DispId::CDSendFrame, {number(1), text("no frame")});
  EXPECT_EQ(wrong.kind, CallOutcome::Kind::call_failed);
  EXPECT_TRUE(call(client, DispId::CDRemClient, {number(1)}).answered_true());
}

// Every call beside the 13 methods (the standard interfaces, other interfaces, methods and
// paths) is answered in the words the object has always answered it with: a member an interface
// of the object does not have is an unknown method, an interface it does not have at a path an
// unknown interface.
TEST(DispatcherOnTheBus, AnswersCallsBesideItsMethodsAsBefore) {
  RunningDispatcher dispatcher(ZOV_ECHO_HOST);
  const QString introspectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
  const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
  const QString error = QStringLiteral("org.freedesktop.DBus.Error.");
  const struct {
    QString path;
    QString interface;
    QString member;
    QVariantList arguments;
    QString error;
    QString text;
  } calls[] = {
      {ObjectPath, Interface, QStringLiteral("NoSuch"), {1}, QStringLiteral("UnknownMethod"),
       QStringLiteral("No such method 'NoSuch' in interface 'ZOV_Comm_Dispatcher.Application' at object path "
                      "'/ZOV_Comm_Dispatcher/Application' (signature 'i')")},
      {ObjectPath, Interface, QStringLiteral("cdnewclient"), {5, QStringLiteral("x")}, QStringLiteral("UnknownMethod"),
       QStringLiteral("No such method 'cdnewclient' in interface 'ZOV_Comm_Dispatcher.Application' at object path "
                      "'/ZOV_Comm_Dispatcher/Application' (signature 'is')")},
      {ObjectPath, Interface, QStringLiteral("CDNewClient"), {5}, QStringLiteral("InvalidArgs"), QStringLiteral("CDNewClient takes (is)")},
      {QStringLiteral("/ZOV_Comm_Dispatcher"), Interface, QStringLiteral("NoSuch"), {1}, QStringLiteral("UnknownInterface"),
       QStringLiteral("No such interface 'ZOV_Comm_Dispatcher.Application' at object path '/ZOV_Comm_Dispatcher'")},
      {ObjectPath, {}, QStringLiteral("NoSuch"), {1}, QStringLiteral("UnknownMethod"),
       QStringLiteral("No such method 'NoSuch' in any interface at object path '/ZOV_Comm_Dispatcher/Application' (signature 'i')")},
      {ObjectPath, QStringLiteral("Some.Other.Interface"), QStringLiteral("CDNewClient"), {5, QStringLiteral("x")},
       QStringLiteral("UnknownInterface"), QStringLiteral("No such interface 'Some.Other.Interface' at object path '/ZOV_Comm_Dispatcher/Application'")},
      {ObjectPath, introspectable, QStringLiteral("Introspect"), {1}, QStringLiteral("UnknownMethod"),
       QStringLiteral("No such method 'Introspect' in interface 'org.freedesktop.DBus.Introspectable' at object path "
                      "'/ZOV_Comm_Dispatcher/Application' (signature 'i')")},
      {ObjectPath, properties, QStringLiteral("Get"), {Interface, QStringLiteral("x")}, QStringLiteral("UnknownInterface"),
       QStringLiteral("Interface ZOV_Comm_Dispatcher.Application was not found in object /ZOV_Comm_Dispatcher/Application")},
      {ObjectPath, {}, QStringLiteral("GetAll"), {Interface}, QStringLiteral("UnknownInterface"),
       QStringLiteral("Interface ZOV_Comm_Dispatcher.Application was not found in object /ZOV_Comm_Dispatcher/Application")},
      {ObjectPath, properties, QStringLiteral("Set"), {QString(), QStringLiteral("x"), QVariant::fromValue(QDBusVariant(1))},
       QStringLiteral("UnknownProperty"), QStringLiteral("Property x was not found in object /ZOV_Comm_Dispatcher/Application")},
      {ObjectPath, properties, QStringLiteral("Get"), {Interface}, QStringLiteral("UnknownMethod"),
       QStringLiteral("No such method 'Get' in interface 'org.freedesktop.DBus.Properties' at object path "
                      "'/ZOV_Comm_Dispatcher/Application' (signature 's')")},
      {QStringLiteral("/"), properties, QStringLiteral("GetAll"), {Interface}, QStringLiteral("UnknownInterface"),
       QStringLiteral("No such interface 'org.freedesktop.DBus.Properties' at object path '/'")},
      {QStringLiteral("/ZOV_Comm_Dispatcher"), {}, QStringLiteral("CDNewClient"), {6, QStringLiteral("x")}, QStringLiteral("UnknownMethod"),
       QStringLiteral("No such method 'CDNewClient' in any interface at object path '/ZOV_Comm_Dispatcher' (signature 'is')")},
      {ObjectPath + QStringLiteral("/x"), introspectable, QStringLiteral("Introspect"), {}, QStringLiteral("UnknownObject"),
       QStringLiteral("No such object path '/ZOV_Comm_Dispatcher/Application/x'")},
  };
  for (const auto& sent : calls) {
    QDBusMessage call = QDBusMessage::createMethodCall(BusName, sent.path, sent.interface, sent.member);
    call.setArguments(sent.arguments);
    const QDBusMessage answer = main_bus().call(call, QDBus::Block, 20000);
    EXPECT_EQ(answer.errorName().toStdString(), (error + sent.error).toStdString()) << sent.text.toStdString();
    EXPECT_EQ(answer.errorMessage().toStdString(), sent.text.toStdString());
  }
  const auto answer_of = [](const QString& path, const QString& interface, const QString& member, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(BusName, path, interface, member);
    call.setArguments(arguments);
    return main_bus().call(call, QDBus::Block, 20000);
  };
  const QDBusMessage no_properties = answer_of(ObjectPath, properties, QStringLiteral("GetAll"), {QString()});
  EXPECT_EQ(no_properties.signature(), QStringLiteral("a{sv}"));
  // The object's own data stands first in its document; a node above it names the next node.
  const QString head = QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                                      "\"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n");
  const QString object = answer_of(ObjectPath, {}, QStringLiteral("Introspect"), {}).arguments().value(0).toString();
  EXPECT_TRUE(object.startsWith(head + introspection_xml() + QStringLiteral("  <interface name=\"org.freedesktop.DBus.Properties\">")))
      << object.toStdString();
  EXPECT_TRUE(object.endsWith(QStringLiteral("</interface>\n</node>\n")));
  for (const auto& [path, child] : {std::pair{QStringLiteral("/"), QStringLiteral("ZOV_Comm_Dispatcher")},
                                    std::pair{QStringLiteral("/ZOV_Comm_Dispatcher"), QStringLiteral("Application")}}) {
    const QString node = answer_of(path, introspectable, QStringLiteral("Introspect"), {}).arguments().value(0).toString();
    EXPECT_TRUE(node.startsWith(head + QStringLiteral("  <interface name=\"org.freedesktop.DBus.Introspectable\">"))) << node.toStdString();
    EXPECT_TRUE(node.endsWith(QStringLiteral("  <node name=\"%1\"/>\n</node>\n").arg(child))) << node.toStdString();
  }
}

// An object that raises an exception for every call, on its own thread and connection.
class RaisingObject final : public QDBusVirtualObject {
public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    connection.send(message.createErrorReply(ExceptionError, QStringLiteral("Server source\nSomething broke")));
    return true;
  }
};

TEST(DispatcherOnTheBus, AnExceptionOfTheServerIsNoFailedCall) {
  QThread thread;
  RaisingObject raising;
  raising.moveToThread(&thread);
  thread.start();
  QDBusConnection serverSide = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("raiser"));
  ASSERT_TRUE(serverSide.registerVirtualObject(ObjectPath, &raising));
  ASSERT_TRUE(serverSide.registerService(BusName));
  CBusAutomationClient client(main_bus());
  const CallOutcome raised = call(client, DispId::CDRemClient, {number(1)});
  EXPECT_EQ(raised.kind, CallOutcome::Kind::server_exception);
  EXPECT_EQ(raised.source, "Server source");
  EXPECT_EQ(raised.description, "Something broke");
  serverSide.unregisterService(BusName);
  serverSide.unregisterObject(ObjectPath);
  QDBusConnection::disconnectFromBus(QStringLiteral("raiser"));
  thread.quit();
  thread.wait();
}

struct CliRun {
  int exit_code = -1;
  QString output;
};

CliRun run_cli(const QStringList& commands) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QString::fromLocal8Bit(ZOV_DISPATCHER_CALL), commands);
  CliRun run;
  if (!process.waitForFinished(60000))
    return run;
  run.exit_code = process.exitCode();
  run.output = QString::fromUtf8(process.readAllStandardOutput());
  return run;
}

// Names outside Windows-1252 stay apart (they once all became "???" and shared one stored
// mapping); names inside it keep their plain form, as stored mappings have them.
TEST(ClientNames, StayDistinctOutsideTheCodePageAndPlainInsideIt) {
  EXPECT_EQ(client_name_of(QStringLiteral("Kelvara")), "Kelvara");
  EXPECT_EQ(client_name_of(QString::fromUtf8("Grüße & mehr")), "Gr\xFC\xDF" "e & mehr");
  const std::string first = client_name_of(QString::fromUtf8("客户"));
  const std::string second = client_name_of(QString::fromUtf8("客人"));
  EXPECT_NE(first, second);
  EXPECT_EQ(first, "&#x5BA2;&#x6237;");
  EXPECT_NE(client_name_of(QStringLiteral("&#x5BA2;&#x6237;")), first) << "a name that only looks escaped";
  EXPECT_EQ(client_name_of(QString::fromUtf8("Ωmega & co")), "&#x3A9;mega &#x26; co");
}

// Whatever a name within the bound of texts holds, its held form keeps the core's bound of names.
TEST(ClientNames, NamesWithinTheBoundOfTextsKeepTheBoundOfHeldNames) {
  const QString all_escaped = QStringLiteral("&#x") + QString(qsizetype(MaxTextLength) - 3, QLatin1Char('&'));
  const QString widest[] = {all_escaped, four_byte_characters(MaxTextLength / 4),
                            QString(qsizetype(MaxTextLength / 2), QChar(0x100)),
                            QString(qsizetype(MaxTextLength / 3), QChar(0xFFFD))};
  for (const QString& name : widest) {
    ASSERT_TRUE(within_text_bound(name.toStdString()));
    EXPECT_LE(client_name_of(name).size(), MaxHeldNameLength) << name.left(8).toStdString();
  }
  EXPECT_GT(client_name_of(all_escaped).size(), MaxHeldNameLength - 16) << "the bound is the widest held form";
}

TEST(CommandLineClient, RegistersSendsAndReceivesAFrame) {
  RunningDispatcher dispatcher(ZOV_ECHO_HOST);
  const CliRun run = run_cli({"running", "CDNewClient 3 cli", "CDSetEventName 3 ready",
                              "CDAddMapping 3 0x200 0x200 dest type", "CDSendFrame 3 0x200 c0ffee", "wait ready",
                              "CDReceiveFrame 3", "7 3", "CDRemClient 3", "CDRemClient 3"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output.toStdString(), "The dispatcher is running.\n"
                                      "CDNewClient: TRUE\n"
                                      "CDSetEventName: TRUE\n"
                                      "CDAddMapping: TRUE\n"
                                      "CDSendFrame: TRUE\n"
                                      "Event ready\n"
                                      "CDReceiveFrame: TRUE\n"
                                      "Frame 0x00000200: c0ffee\n"
                                      "CDReceiveFrame: FALSE\n"
                                      "CDRemClient: TRUE\n"
                                      "CDRemClient: FALSE\n");
}

TEST(CommandLineClient, AMonitorSeesWhatAClientSendsThroughTheDispatcherProgram) {
  RunningDispatcher dispatcher(ZOV_DISPATCHER_PROGRAM);
  const CliRun run = run_cli({"MonitorNewClient 1 watcher", "MonitorStartMonitoring 1 5 6", "MonitorSetEventName 1 seen",
                              "MonitorStartMonitoring 1 5 6", "CDNewClient 1 sender", "CDAddMapping 1 5 6 d c",
                              "CDSendFrame 1 5 0102 vt=0x2011", "CDSendFrame 1 5 0102", "wait seen",
                              "MonitorReceiveFrame 1", "MonitorStop 1", "MonitorRemClient 1", "CDRemClient 1"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output.toStdString(), "MonitorNewClient: TRUE\n"
                                      "MonitorStartMonitoring: FALSE\n"
                                      "MonitorSetEventName: TRUE\n"
                                      "MonitorStartMonitoring: TRUE\n"
                                      "CDNewClient: TRUE\n"
                                      "CDAddMapping: TRUE\n"
                                      "CDSendFrame: FALSE\n"
                                      "CDSendFrame: FALSE\n"
                                      "Event seen\n"
                                      "MonitorReceiveFrame: TRUE\n"
                                      "Frame 0x00000005: 0102\n"
                                      "MonitorStop: TRUE\n"
                                      "MonitorRemClient: TRUE\n"
                                      "CDRemClient: TRUE\n");
}

TEST(CommandLineClient, TellsAnUnreadableCommandAndAMissingDispatcher) {
  EXPECT_EQ(run_cli({"CDNewClient one two"}).exit_code, 2);
  const CliRun absent = run_cli({"running", "CDNewClient 1 x"});
  EXPECT_EQ(absent.exit_code, 3);
  EXPECT_EQ(absent.output.toStdString(), "The dispatcher is not running.\n");
}

} // namespace
} // namespace dispatcher::bus
