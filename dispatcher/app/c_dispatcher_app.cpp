#include "dispatcher/app/c_dispatcher_app.h"

#include "dispatcher/app/bus_activation.h"
#include "dispatcher/app/command_line.h"
#include "dispatcher/bus/dispatcher_service.h"
#include "dispatcher/bus/dispatcher_texts.h"
#include "dispatcher/core/dispatcher_text_ids.h"
#include "dispatcher/ui/c_dispatcher_dlg.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/application.h"
#include "platform/gui/qt_language.h"
#include "platform/gui/single_instance.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cstring>
#include <functional>
#include <iostream>
#include <string>

namespace dispatcher::app {

namespace {

constexpr char ProgramName[] = "ZOV_Comm_Dispatcher";
constexpr unsigned ActivationNotWritten = 2040;
constexpr unsigned ActivationNotRemoved = 2041;
constexpr unsigned NotRegularFileText = 2042;
constexpr unsigned AnotherServicesFileText = 2043;

// The message of a failed registration, with the system's words for the reason.
std::string activation_message(unsigned id, const ActivationFailure& failure) {
  const std::string reason = failure.error == NotRegularFile        ? zov::load_string(NotRegularFileText)
                             : failure.error == AnotherServicesFile ? zov::load_string(AnotherServicesFileText)
                                                                    : std::strerror(failure.error);
  return texts::format(id, {failure.path, reason});
}

std::vector<std::string> arguments_of(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.emplace_back(argv[i]);
  return arguments;
}

int registration(const DispatcherSwitches& switches) {
  if (switches.register_server) {
    if (const auto failure = register_activation(QCoreApplication::applicationFilePath().toStdString())) {
      std::cerr << activation_message(ActivationNotWritten, *failure) << '\n';
      return 1;
    }
    return 0;
  }
  if (const auto failure = unregister_activation()) {
    std::cerr << activation_message(ActivationNotRemoved, *failure) << '\n';
    return 1;
  }
  return 0;
}

void show(unsigned id, std::initializer_list<std::string> arguments = {}) {
  zov::message_box(texts::format(id, arguments), ProgramName, zov::mb::Ok | zov::mb::IconError);
}

int already_running(const DispatcherSwitches& switches) {
  if (switches.started_by_bus)
    return 0;
  std::cerr << zov::load_string(text::AlreadyRunning) << '\n';
  return 1;
}

} // namespace

int dispatcher_main(int argc, char** argv, const ConnectionsMaker& make_connections, ui::ServerRowOf row_of) {
  const DispatcherSwitches switches = parse_switches(arguments_of(argc, argv));
  // The registration switches end before any window exists: an installer step or a session
  // without a display runs them, so they make no GUI application, which needs a display.
  if (switches.register_server || switches.unregister_server) {
    QCoreApplication headless(argc, argv);
    texts::install();
    return registration(switches);
  }

  zov::gui::Application application(argc, argv, ProgramName);
  application.setQuitOnLastWindowClosed(false);
  texts::install();
  zov::gui::use_qt_language(texts::language());

  // A second start has brought the first to the front; the bus's start for a client ends
  // silently, as the running one serves that client. One dispatcher per session bus, as its
  // clients find it there: a dispatcher of another login session of the same user neither
  // counts as running nor takes this session's start.
  if (!application.check_single_instance(zov::gui::SingleInstanceGuard::session_bus_scope()))
    return already_running(switches);

  const ProgramConnections connections = make_connections();
  const bus::WindowMaker make_window = [&](CCommDispatcher& core) {
    auto window = std::make_unique<ui::CDispatcherDlg>(core, ui::DispatcherWindowOptions{.started_by_bus = switches.started_by_bus, .row_of = row_of});
    QObject::connect(window.get(), &ui::CDispatcherDlg::finished_program, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    application.set_main_window(window.get());
    window->show_modeless();
    // The bus's start file is written (and synced) once the window is up: nothing before the
    // first window waits for the disk.
    // One that cannot be written (something not a file stands at its place) is reported in
    // the window's message list; the dispatcher serves its clients all the same.
    if (!switches.started_by_bus)
      QTimer::singleShot(0, &application, [shown = QPointer<ui::CDispatcherDlg>(window.get())] {
        const auto failure = register_activation(QCoreApplication::applicationFilePath().toStdString());
        if (!failure)
          return;
        const std::string text = activation_message(ActivationNotWritten, *failure);
        std::cerr << text << '\n';
        if (shown)
          shown->show_server_message(QString::fromStdString(text));
      });
    if (connections.set_display)
      connections.set_display([shown = QPointer<ui::CDispatcherDlg>(window.get())](const std::string& text) {
        if (shown)
          shown->show_server_message(QString::fromStdString(text));
      });
    return std::unique_ptr<QObject>(std::move(window));
  };
  std::string reason;
  switch (bus::run_dispatcher_service(*connections.factory, &reason, make_window)) {
  case bus::ServiceResult::ended: return 0;
  case bus::ServiceResult::no_bus: show(text::ServiceNoBus, {reason}); return 1;
  case bus::ServiceResult::name_taken: return already_running(switches);
  case bus::ServiceResult::out_of_memory: show(text::OutOfMemory); return 1;
  case bus::ServiceResult::bus_lost: std::cerr << zov::load_string(text::ServiceBusLost) << '\n'; return 1;
  }
  return 1;
}

} // namespace dispatcher::app
