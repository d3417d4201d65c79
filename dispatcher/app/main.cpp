// ZOV_Comm_Dispatcher: the communication dispatcher with its window, on the user's session bus.
// The back-end servers are reached on the same bus; the serial base server is carried in
// process.

#include "dispatcher/app/c_dispatcher_app.h"
#include "dispatcher/bus/dispatcher_texts.h"
#include "dispatcher/core/dispatcher_text_ids.h"
#include "dispatcher/core/c_local_events.h"
#include "dispatcher/servers/backend_connections.h"
#include "dispatcher/servers/plain_backend_server.h"
#include "dispatcher/servers/server_text_ids.h"
#include "dispatcher/servers_bus/c_bus_server_directory.h"
#include "dispatcher/servers_bus/c_posted_user_messages.h"
#include "platform/core/resource_scope_port.h"

#include <QDBusConnection>

namespace {

using namespace dispatcher;

// The connections' factory with everything it is made with.
struct BackendConnections {
  BackendConnections()
      : directory(QDBusConnection::sessionBus(), events),
        messages(texts::format),
        factory(directory, clock, messages, events, zov::load_string(text::ProgramId)) {
    const servers::ConnectionTraits& serialBase = servers::connection_traits(8);
    auto serialBaseServer = std::make_shared<servers::CPlainBackendServer>(serialBase.layout->number, events);
    directory.add_in_process(serialBase.progId,
                             [serialBaseServer] { return servers::in_process_object(serialBaseServer); });
  }

  CLocalEvents events;
  servers::bus::CBusServerDirectory directory;
  servers::CSystemClock clock;
  servers::bus::CPostedUserMessages messages;
  servers::CServerConnectionFactory factory;
};

// A back-end connection tells its own row; the others get the plain one.
ui::ServerRow row_of(IServerConnection& connection) {
  if (auto* backend = dynamic_cast<servers::CFrameQueueThread*>(&connection)) {
    const servers::ServerListRow row = backend->ListRow();
    return {row.textId, row.image};
  }
  return ui::plain_server_row(connection);
}

} // namespace

int main(int argc, char** argv) {
  return app::dispatcher_main(
      argc, argv,
      [] {
        auto made = std::make_shared<BackendConnections>();
        return app::ProgramConnections{std::shared_ptr<IConnectionFactory>(made, &made->factory),
                                       [made](app::ShowMessage show) { made->messages.set_display(std::move(show)); }};
      },
      row_of);
}
