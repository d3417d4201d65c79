#pragma once
// Runs the dispatcher on the session bus until the event loop ends: the core with the
// connections the factory makes, the automation object under the well-known name, and at the
// end the shutdown (clients, then connections and the distributor). SIGINT and SIGTERM end
// the loop, and so does the loss of the bus (the session's bus daemon ended): a dispatcher
// nobody can reach any more does not outlive its session. The program's window, when there is one, runs in the same loop.

#include <functional>
#include <memory>
#include <string>

class QDBusConnection;
class QObject;

namespace dispatcher {
class CCommDispatcher;
class IConnectionFactory;
}

namespace dispatcher::bus {

enum class ServiceResult { ended, no_bus, name_taken, out_of_memory, bus_lost };

// Makes the program's window once the service runs; it lives until the event loop ends and
// goes before the shutdown.
using WindowMaker = std::function<std::unique_ptr<QObject>(CCommDispatcher&)>;

// reason: the bus's own words when the bus or the name failed.
ServiceResult run_dispatcher_service(IConnectionFactory& connections, std::string* reason,
                                     const WindowMaker& make_window = {});

// Turns SIGINT and SIGTERM into the end of the application's event loop. The orderly end that
// follows has a few seconds; past them the program ends as the signal's default would, so no
// state of its bus connection or of a server keeps it running.
void quit_on_termination_signals();

} // namespace dispatcher::bus
