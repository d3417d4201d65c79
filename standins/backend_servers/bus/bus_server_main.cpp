// A fake back-end server program of one layout (ZOV_BACKEND_LAYOUT) on the session bus:
//   --name ProgID          the well-known name it takes (required, unless the program stands
//                          for the server of one connection, ZOV_BACKEND_SERVER_INDEX: then
//                          that server's ProgID by default)
//   --mode echo|loopback|keep
//   --log FILE             every call, one line each, as it is made
//   --register-after MS    takes its name only after MS milliseconds (a late server)
//   --never-register       never takes its name
//   --wrong-array-type, --short-arrays, --raise-in METHOD, --refuse-login,
//   --slow-sends MS, --drop-after N   the fault knobs (fake_backend_server.h)
// It ends when its bus goes away.

#include "dispatcher/servers/backend_connections.h"
#include "dispatcher/servers_bus/backend_bus.h"
#include "platform/core/atomic_file.h"
#include "standins/backend_servers/bus/c_bus_server_adapter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>

using namespace standins::backend;

namespace {

struct Options {
  QString name;
  FrameMode mode = FrameMode::echo;
  std::string log;
  int registerAfter = 0;
  bool neverRegister = false;
  int dropAfter = 0;
  FaultKnobs knobs;
};

bool parse(const QStringList& arguments, Options& options) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    const QString value = hasValue ? arguments[i + 1] : QString();
    bool number = true;
    if (a == "--name" && hasValue)
      options.name = value, ++i;
    else if (a == "--mode" && hasValue)
      options.mode = value == "loopback" ? FrameMode::loopback : value == "keep" ? FrameMode::keep : FrameMode::echo, ++i;
    else if (a == "--log" && hasValue)
      options.log = value.toStdString(), ++i;
    else if (a == "--register-after" && hasValue)
      options.registerAfter = value.toInt(&number), ++i;
    else if (a == "--drop-after" && hasValue)
      options.dropAfter = value.toInt(&number), ++i;
    else if (a == "--slow-sends" && hasValue)
      options.knobs.slowSends = true, options.knobs.sendDelay = std::chrono::milliseconds(value.toInt(&number)), ++i;
    else if (a == "--raise-in" && hasValue)
      options.knobs.raiseIn = value.toStdString(), ++i;
    else if (a == "--never-register")
      options.neverRegister = true;
    else if (a == "--wrong-array-type")
      options.knobs.wrongArrayType = true;
    else if (a == "--short-arrays")
      options.knobs.shortArrays = true;
    else if (a == "--refuse-login")
      options.knobs.refuseLogin = true;
    else
      return false;
    if (!number)
      return false;
  }
  return !options.name.isEmpty();
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  Options options;
#ifdef ZOV_BACKEND_SERVER_INDEX
  options.name = QString::fromStdString(dispatcher::servers::connection_traits(ZOV_BACKEND_SERVER_INDEX).progId);
#endif
  if (!parse(application.arguments(), options)) {
    std::cerr << "usage: " << argv[0] << " --name ProgID [options] (see the source's head)\n";
    return 2;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::cerr << "no session bus\n";
    return 1;
  }
  CBusServerAdapter adapter(bus, options.dropAfter);
  CFakeBackendServer server(ZOV_BACKEND_LAYOUT, adapter.event_signal(), options.mode);
  server.set_knobs(options.knobs);
  // The log is appended to by the writer's rules: a link at its place is not written through.
  std::FILE* log = nullptr;
  if (!options.log.empty()) {
    const int descriptor =
        zov::open_by_writer_rules(options.log, O_WRONLY | O_CREAT | O_APPEND, 0600);
    log = descriptor < 0 ? nullptr : ::fdopen(descriptor, "a");
    if (!log) {
      std::cerr << "the log " << options.log << " cannot be opened: " << std::strerror(errno) << "\n";
      return 1;
    }
    server.set_call_observer([log](const LoggedCall& call) {
      std::fprintf(log, "%s\n", call.text.c_str());
      std::fflush(log);
    });
  }
  adapter.serve(server);
  bus.registerVirtualObject(dispatcher::servers::bus::BackendObjectPath, &adapter);
  const auto take_name = [&] {
    if (!bus.registerService(options.name)) {
      std::cerr << "the name " << options.name.toStdString() << " is taken\n";
      QCoreApplication::exit(1);
    }
  };
  if (!options.neverRegister)
    QTimer::singleShot(options.registerAfter, take_name);
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!bus.isConnected())
      QCoreApplication::quit();
  });
  watch.start(1000);
  return application.exec();
}
