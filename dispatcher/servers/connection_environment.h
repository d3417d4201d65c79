#pragma once
// What every server connection is made with: where servers are found, the stalls' clock,
// where messages for the user go, the named events servers signal, the core that takes the
// received frames, and the name under which the dispatcher logs in at a server.

#include "dispatcher/core/c_local_events.h"
#include "dispatcher/core/server_connection.h"
#include "dispatcher/servers/server_object.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace dispatcher::servers {

// The documented stalls: Start and Connect poll until their condition holds; tests pass a
// clock that does not sleep.
class IStallClock {
public:
  virtual ~IStallClock() = default;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

class CSystemClock final : public IStallClock {
public:
  void Sleep(std::chrono::milliseconds duration) override;
};

// What went wrong at a server, apart from the exceptions it raised itself.
enum class ServerProblem {
  LoginRefused,   // NewClient answered FALSE
  ConnectionLost, // a call could not reach the server (detail: why)
  ReceiveEnded,   // the receive thread ended on an unexpected failure (detail: what)
};

// Messages of the connections' own threads for the user. Post only, never wait: a stop
// joins these threads, and the mapping operations run under the core's lock, so neither
// may ever wait for a person.
class IUserMessages {
public:
  virtual ~IUserMessages() = default;
  /// An exception a server raised in a call of the dispatcher's own.
  virtual void PostServerException(const ServerException& failure) = 0;
  /// The client name (text 102) could not be loaded.
  virtual void PostMissingClientName() = 0;
  /// A problem with the server of progId.
  virtual void PostServerProblem(ServerProblem problem, const std::string& progId, const std::string& detail) = 0;
};

// The text of a server exception as the user sees it: "source - " when the server named a
// source, then the description, or unknownText when it gave none.
std::string server_exception_text(const ServerException& failure, const std::string& unknownText);

struct ConnectionEnvironment {
  IServerDirectory& directory;
  IStallClock& clock;
  IUserMessages& messages;
  // Where connections create their named events (owner ServerEventOwner) and servers
  // open them.
  CLocalEvents& events;
  IncomingSink& sink;
  // The client name at the servers (text 102); empty when it could not be loaded.
  std::string clientName;
};

inline const std::string ServerEventOwner = "backend";

// The dispatcher's process id, read at every call as the first argument of a back-end call.
int32_t current_process_id();

// Calls a method of the driver's server with the process id put before the arguments.
bool call_server(CAutomationDriver& driver, int32_t dispid, ServerArguments arguments = {});

// Runs a mapping operation's server calls: a server's failed call or exception stops there
// and never leaves the operation (the lists keep what was done before the call); both are
// posted to the user. False when the calls did not run to their end.
template <class Calls>
bool guarded_server_calls(IUserMessages& messages, const std::string& progId, Calls calls) {
  try {
    calls();
    return true;
  } catch (const ServerException& failure) {
    messages.PostServerException(failure);
  } catch (const ServerCallFailed& failure) {
    messages.PostServerProblem(ServerProblem::ConnectionLost, progId, failure.what());
  }
  return false;
}

// One step of niceness for the calling thread (below normal priority; best effort).
void lower_thread_priority();

} // namespace dispatcher::servers
