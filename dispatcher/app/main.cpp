// ZOV_Comm_Dispatcher: the communication dispatcher on the user's session bus. Until its
// window comes it runs without one; SIGINT or SIGTERM end it. The back-end servers are
// reached on the same bus; the serial base server is carried in process.

#include "dispatcher/bus/dispatcher_service.h"
#include "dispatcher/bus/dispatcher_texts.h"
#include "dispatcher/core/dispatcher_text_ids.h"
#include "dispatcher/servers/backend_connections.h"
#include "dispatcher/servers/server_text_ids.h"
#include "dispatcher/servers_bus/c_bus_server_directory.h"
#include "dispatcher/servers_bus/c_posted_user_messages.h"
#include "standins/backend_servers/fake_server_directory.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <iostream>

namespace {

using namespace dispatcher;

int run(servers::IServerDirectory& directory, CLocalEvents& events) {
  servers::CSystemClock clock;
  servers::bus::CPostedUserMessages messages(texts::text(text::ServerUnknownError),
                                             texts::text(text::ServerMissingClientName));
  servers::CServerConnectionFactory connections(directory, clock, messages, events, texts::text(text::ProgramId));
  std::string reason;
  switch (bus::run_dispatcher_service(connections, &reason)) {
  case bus::ServiceResult::ended: return 0;
  case bus::ServiceResult::no_bus: std::cerr << texts::format(text::ServiceNoBus, {reason}) << '\n'; return 1;
  case bus::ServiceResult::name_taken: std::cerr << texts::text(text::AlreadyRunning) << '\n'; return 1;
  case bus::ServiceResult::out_of_memory: std::cerr << texts::text(text::OutOfMemory) << '\n'; return 1;
  }
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  texts::install();
  CLocalEvents events;
  servers::bus::CBusServerDirectory directory(QDBusConnection::sessionBus(), events);
  const servers::ConnectionTraits& serialBase = servers::connection_traits(8);
  auto serialBaseServer = std::make_shared<standins::backend::CFakeBackendServer>(serialBase.layout->number, events);
  directory.add_in_process(serialBase.progId,
                           [serialBaseServer] { return standins::backend::in_process_object(serialBaseServer); });
  return run(directory, events);
}
