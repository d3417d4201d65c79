#pragma once
// Runs the dispatcher on the session bus until the event loop ends: the core with the
// connections the factory makes, the automation object under the well-known name, and at the
// end the shutdown (clients, then connections and the distributor). SIGINT and SIGTERM end
// the loop. The program's window, when there is one, runs in the same loop.

#include <string>

class QDBusConnection;

namespace dispatcher {
class IConnectionFactory;
}

namespace dispatcher::bus {

enum class ServiceResult { ended, no_bus, name_taken, out_of_memory };

// reason: the bus's own words when the bus or the name failed.
ServiceResult run_dispatcher_service(IConnectionFactory& connections, std::string* reason);

// Turns SIGINT and SIGTERM into the end of the application's event loop.
void quit_on_termination_signals();

} // namespace dispatcher::bus
