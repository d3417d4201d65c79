#include "dispatcher/bus/dispatcher_service.h"

#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/c_bus_automation_server.h"
#include "dispatcher/core/c_comm_dispatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>

#include <climits>
#include <csignal>
#include <dlfcn.h>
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

// libdbus stops reading a connection while the messages it read and nobody freed yet pass a
// size (63 MiB) or a count of descriptors, and starts again from the thread that frees the
// message bringing them below. QtDBus reads on a thread of its own but frees the calls to this
// program's objects on the main thread, where turning the reading back on fails ("Socket
// notifiers cannot be enabled or disabled from another thread"): after one call that large
// the program would answer nobody again. Without the limits reading stays on; what the program
// holds of calls is bounded where they are received (c_bus_automation_server.h): the connection's
// thread reads on only once it has judged a call, and the bus daemon keeps the rest. (A smaller
// largest message would not help: libdbus drops the whole connection when a longer one arrives.)
void keep_reading_whatever_arrives(const QDBusConnection& bus) {
  void* const library = ::dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NOLOAD);
  if (!library)
    return;
  using SetLimit = void (*)(void* connection, long limit);
  const auto set_size = reinterpret_cast<SetLimit>(::dlsym(library, "dbus_connection_set_max_received_size"));
  const auto set_descriptors =
      reinterpret_cast<SetLimit>(::dlsym(library, "dbus_connection_set_max_received_unix_fds"));
  if (set_size && set_descriptors && bus.internalPointer()) {
    set_size(bus.internalPointer(), LONG_MAX);
    set_descriptors(bus.internalPointer(), LONG_MAX);
  }
  ::dlclose(library);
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

// Gives the name back without waiting for the daemon's answer: the end never waits on the bus.
void release_name(const QDBusConnection& bus) {
  QDBusMessage release = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReleaseName"));
  release << BusName;
  bus.send(release);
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
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    *reason = bus.lastError().message().toStdString();
    return ServiceResult::no_bus;
  }
  keep_reading_whatever_arrives(bus);
  give_large_blocks_back_when_freed();
  CBusEventFactory events(bus);
  CCommDispatcher core(connections, events);
  if (!core.CreateConnections(true, CCommDispatcher::RegistrationCheck::by_caller))
    return ServiceResult::out_of_memory;
  CBusAutomationServer server(core, bus);
  QString why;
  if (!server.publish(&why)) {
    *reason = why.toStdString();
    return ServiceResult::name_taken;
  }
  quit_on_termination_signals();
  // The bus gives no word when its daemon ends; the connection only stops being connected.
  QTimer bus_watch;
  QObject::connect(&bus_watch, &QTimer::timeout, [&bus] {
    if (!bus.isConnected())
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
  const bool lost = !bus.isConnected();
  release_name(bus);
  bus.unregisterObject(ObjectPath);
  core.DeleteClients();
  core.DeleteConnections();
  return lost ? ServiceResult::bus_lost : ServiceResult::ended;
}

} // namespace dispatcher::bus
