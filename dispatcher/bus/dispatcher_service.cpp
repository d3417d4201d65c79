#include "dispatcher/bus/dispatcher_service.h"

#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/c_bus_automation_server.h"
#include "dispatcher/core/c_comm_dispatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace dispatcher::bus {
namespace {

int g_signal_pipe[2] = {-1, -1};

constexpr std::chrono::milliseconds BusWatchInterval{500};

void on_signal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signal_pipe[1], &byte, 1);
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
}

ServiceResult run_dispatcher_service(IConnectionFactory& connections, std::string* reason,
                                     const WindowMaker& make_window) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    *reason = bus.lastError().message().toStdString();
    return ServiceResult::no_bus;
  }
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
  bus.unregisterService(BusName);
  bus.unregisterObject(ObjectPath);
  core.DeleteClients();
  core.DeleteConnections();
  return lost ? ServiceResult::bus_lost : ServiceResult::ended;
}

} // namespace dispatcher::bus
