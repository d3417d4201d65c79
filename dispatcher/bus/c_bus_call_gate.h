#pragma once
// Where the automation object's calls are judged: in place, on its connection's reading thread
// (c_automation_connection.h), before the connection reads on. A call of one of the 13 methods
// is answered there when it is refused (access denied for a caller known to be another user's;
// the wrong signature; a text past the bound, answered FALSE), or goes on to the server as a
// BusCall that holds nothing of the message (a frame only its first FrameSize bytes). Every other
// call (introspection, properties, unknown interfaces, methods and paths) is answered there as
// well, by the same rules and in the same words as the object had always answered them.

#include "dispatcher/bus/c_automation_connection.h"
#include "dispatcher/core/automation.h"

struct DBusMessage;

namespace dispatcher::bus {

class CBusAutomationServer;

// A method's answer as it travels: the result, and the frame of a receiving method.
OwnedMessage method_answer(const CallAddress& to, const MethodInfo& method, bool result, const AutomationVariant& frame);
// The answer to a call of another user's connection.
OwnedMessage access_denied(const CallAddress& to);

class CBusCallGate {
public:
  CBusCallGate(CBusAutomationServer& server, CAutomationConnection& connection)
      : m_server(server), m_connection(connection) {}

  // Answers the call or hands it on to the server; the connection frees it afterwards.
  void judge(DBusMessage& call);

private:
  void judge_method_call(DBusMessage& call, const MethodInfo& method);

  CBusAutomationServer& m_server;
  CAutomationConnection& m_connection;
};

} // namespace dispatcher::bus
