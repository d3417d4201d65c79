#pragma once
// CDispatcherApp: the dispatcher's start-up. The registration switches register or unregister
// the bus activation and end, without a display; otherwise one instance per user (a second start brings the first
// to the front and ends with "already running" on standard error, or silently when the bus
// started it for a client), the core with its
// connections and the automation object on the bus, and the main dialog in the same event
// loop until it is closed; then the shutdown.

#include "dispatcher/ui/mapping_model.h"

#include <functional>
#include <memory>
#include <string>

namespace dispatcher {
class IConnectionFactory;
}

namespace dispatcher::app {

// Shows one message of the connections to the person (on the main thread).
using ShowMessage = std::function<void(const std::string& text)>;

struct ProgramConnections {
  std::shared_ptr<IConnectionFactory> factory;
  // Sends the connections' messages for the person to show from now on; may be empty.
  std::function<void(ShowMessage show)> set_display;
};

// Makes what makes the ten server connections, once the application object stands (the
// connections reach the session bus).
using ConnectionsMaker = std::function<ProgramConnections()>;

// The program; make_connections: the ten server connections; row_of: their rows in the
// mapping dialog's server list. Answers the exit code.
int dispatcher_main(int argc, char** argv, const ConnectionsMaker& make_connections,
                    ui::ServerRowOf row_of = ui::plain_server_row);

} // namespace dispatcher::app
