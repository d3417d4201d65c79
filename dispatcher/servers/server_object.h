#pragma once
// How a connection reaches a back-end communication server, without the platform's object
// system: a server object is called by dispatch identifier with a list of arguments (longs,
// texts, frame variants; a variant argument may come back changed, which is how a frame is
// passed by reference), and answers a boolean. A call that cannot reach the server or that
// the server rejects throws ServerCallFailed; an exception the server raises itself throws
// ServerException with what the server said.
//
// CAutomationDriver holds one server object or none, like a dispatch driver: it is used on
// one thread only. IServerDirectory stands for the system's registry of servers and its
// table of running servers.

#include "dispatcher/core/automation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dispatcher::servers {

using ServerArguments = std::vector<AutomationArgument>;

struct ServerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The server cannot be reached or rejected the call with an error code.
struct ServerCallFailed : ServerError {
  explicit ServerCallFailed(const std::string& why) : ServerError(why) {}
};

// An exception the server reported, with its source, description and help reference.
struct ServerException : ServerError {
  ServerException(std::string source, std::string description, std::string helpFile = {}, uint32_t helpContext = 0)
      : ServerError(description), source(std::move(source)), description(std::move(description)),
        helpFile(std::move(helpFile)), helpContext(helpContext) {}
  std::string source;
  std::string description;
  std::string helpFile;
  uint32_t helpContext = 0;
};

class IServerObject {
public:
  virtual ~IServerObject() = default;
  /// Calls the method dispid; arguments of kind variant may be changed by the server.
  virtual bool Invoke(int32_t dispid, ServerArguments& arguments) = 0;
};

class CAutomationDriver {
public:
  bool holds() const { return m_object != nullptr; }
  void attach(std::shared_ptr<IServerObject> object) { m_object = std::move(object); }
  void release() { m_object.reset(); }
  /// Calls the held server; a driver without one fails like an unreachable server.
  bool invoke(int32_t dispid, ServerArguments& arguments) {
    if (!m_object)
      throw ServerCallFailed("no server attached");
    return m_object->Invoke(dispid, arguments);
  }

private:
  std::shared_ptr<IServerObject> m_object;
};

class IServerDirectory {
public:
  virtual ~IServerDirectory() = default;
  /// The class identifier under which a server registered its ProgID; none when it is not
  /// registered on this machine.
  virtual std::optional<std::string> ResolveProgId(const std::string& progId) = 0;
  /// The running server of that class, null when none runs (or it has not announced itself).
  virtual std::shared_ptr<IServerObject> GetActiveObject(const std::string& classId) = 0;
  /// Starts the server (or, for an in-process server, makes a new object); null on failure.
  virtual std::shared_ptr<IServerObject> Create(const std::string& progId) = 0;
  /// The server of progId is the one to signal the event eventName. A directory that hands
  /// servers' signals on takes that event's signals from that server alone.
  virtual void ExpectSignals(const std::string& progId, const std::string& eventName) = 0;
};

// Arguments as the back-end calls take them.
inline AutomationArgument long_argument(int32_t value) {
  AutomationArgument a;
  a.kind = AutomationArgument::Kind::number;
  a.number = value;
  return a;
}

inline AutomationArgument text_argument(std::string value) {
  AutomationArgument a;
  a.kind = AutomationArgument::Kind::text;
  a.text = std::move(value);
  return a;
}

inline AutomationArgument variant_argument(AutomationVariant value = {}) {
  AutomationArgument a;
  a.kind = AutomationArgument::Kind::variant;
  a.variant = std::move(value);
  return a;
}

} // namespace dispatcher::servers
