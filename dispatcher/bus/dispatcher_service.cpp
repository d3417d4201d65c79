#include "dispatcher/bus/dispatcher_service.h"

#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/c_automation_connection.h"
#include "dispatcher/bus/c_bus_automation_server.h"
#include "dispatcher/core/c_comm_dispatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>

#include <csignal>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dispatcher::bus {
namespace {

int g_signal_pipe[2] = {-1, -1};
volatile sig_atomic_t g_ending_signal = 0;

constexpr std::chrono::milliseconds BusWatchInterval{500};

// How long the orderly end may take once a termination signal came: past it the program ends
// as the signal's default would, whatever it waits for (a server that does not answer, a bus
// daemon that stopped).
constexpr unsigned ShutdownGraceSeconds = 2;

void end_now(int) {
  const int ending = g_ending_signal != 0 ? int(g_ending_signal) : SIGTERM;
  ::signal(ending, SIG_DFL);
  ::raise(ending);
}

void on_signal(int number) {
  if (g_ending_signal == 0) {
    g_ending_signal = number;
    ::alarm(ShutdownGraceSeconds);
  }
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signal_pipe[1], &byte, 1);
}

// A large call's buffers are mappings of their own, given back to the system when freed (with
// its own threshold, the allocator would raise its threshold to the largest block freed and keep
// such blocks in its heaps); what the heaps hold free beyond a little is given back at the next
// look at the bus, so memory the calls took returns once they are answered.
constexpr int OwnMappingFromBytes = 128 * 1024;
constexpr size_t FreeHeapKeptBytes = size_t(4) << 20;

void give_large_blocks_back_when_freed() { ::mallopt(M_MMAP_THRESHOLD, OwnMappingFromBytes); }

void give_free_heap_back() {
  if (::mallinfo2().fordblks > FreeHeapKeptBytes)
    ::malloc_trim(0);
}

} // namespace

void quit_on_termination_signals() {
  if (g_signal_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_pipe) != 0)
    return;
  auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  struct sigaction deadline {};
  deadline.sa_handler = end_now;
  sigemptyset(&deadline.sa_mask);
  sigaction(SIGALRM, &deadline, nullptr);
}

ServiceResult run_dispatcher_service(IConnectionFactory& connections, std::string* reason,
                                     const WindowMaker& make_window) {
  QDBusConnection session = QDBusConnection::sessionBus();
  if (!session.isConnected()) {
    *reason = session.lastError().message().toStdString();
    return ServiceResult::no_bus;
  }
  // The session connection takes no calls of the automation object, but whatever a caller sends
  // it (a call to its unique name, a signal) all the same.
  keep_reading_whatever_arrives(static_cast<DBusConnection*>(session.internalPointer()));
  CAutomationConnection bus;
  if (!bus.open(reason))
    return ServiceResult::no_bus;
  give_large_blocks_back_when_freed();
  CBusEventFactory events(bus);
  CCommDispatcher core(connections, events);
  if (!core.CreateConnections(true, CCommDispatcher::RegistrationCheck::by_caller))
    return ServiceResult::out_of_memory;
  CBusAutomationServer server(core, bus, session);
  if (!server.publish(reason))
    return ServiceResult::name_taken;
  quit_on_termination_signals();
  // The bus gives no word when its daemon ends; the connections only stop being connected.
  QTimer bus_watch;
  QObject::connect(&bus_watch, &QTimer::timeout, [&session, &bus] {
    if (!session.isConnected() || !bus.connected())
      QCoreApplication::quit();
    give_free_heap_back();
  });
  bus_watch.start(BusWatchInterval);
  {
    const std::unique_ptr<QObject> window = make_window ? make_window(core) : nullptr;
    // The servers' registrations cost two bus round trips each, and the daemon answers this
    // connection's calls in order: they are asked once the window is up, beside the loop.
    core.CheckRegistrationsInBackground();
    QCoreApplication::exec();
  }
  const bool lost = !session.isConnected() || !bus.connected();
  // The name goes back with the object's connection, without waiting for the daemon: the end
  // never waits on the bus.
  bus.close();
  core.DeleteClients();
  core.DeleteConnections();
  return lost ? ServiceResult::bus_lost : ServiceResult::ended;
}

} // namespace dispatcher::bus
