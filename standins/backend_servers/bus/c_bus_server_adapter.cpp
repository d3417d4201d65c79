/*
 * Carries Invoke messages from the bus to a fake server, and its results and events back. A call
 * is decoded into arguments, run on the server, and the arguments are encoded again for the reply.
 * Both directions share m_callers: incoming calls fill it, and the event function reads it to
 * address a signal. The server is built with that function, so the adapter must exist first and
 * gets the server through serve().
 */
#include "standins/backend_servers/bus/c_bus_server_adapter.h"

#include "dispatcher/servers/argument_wire.h"
#include "dispatcher/servers_bus/backend_bus.h"

#include <QDBusMessage>

#include <cstdlib>

namespace standins::backend {

namespace wire = dispatcher::servers::bus;
using dispatcher::servers::ServerCallFailed;
using dispatcher::servers::ServerException;

// The returned function captures this, so the adapter must outlive its use. An event for a process
// id that no call has named is dropped silently.
EventSignal CBusServerAdapter::event_signal() {
  return [this](int32_t processId, const std::string& eventName) {
    const auto caller = m_callers.find(processId);
    if (caller == m_callers.end())
      return;
    QDBusMessage signal = QDBusMessage::createTargetedSignal(caller->second, wire::BackendObjectPath,
                                                             wire::BackendInterface, wire::FrameWaitingSignal);
    signal << QString::fromStdString(eventName);
    m_connection.send(signal);
  };
}

QString CBusServerAdapter::introspect(const QString&) const {
  return QStringLiteral("<interface name=\"%1\">\n"
                        "  <method name=\"%2\"><arg name=\"dispid\" type=\"i\" direction=\"in\"/>"
                        "<arg name=\"arguments\" type=\"ay\" direction=\"in\"/>"
                        "<arg name=\"result\" type=\"b\" direction=\"out\"/>"
                        "<arg name=\"arguments\" type=\"ay\" direction=\"out\"/></method>\n"
                        "  <signal name=\"%3\"><arg name=\"event\" type=\"s\"/></signal>\n</interface>\n")
      .arg(wire::BackendInterface, wire::InvokeMethod, wire::FrameWaitingSignal);
}

bool CBusServerAdapter::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.interface() != wire::BackendInterface || message.member() != wire::InvokeMethod)
    return false;
  // Only Invoke messages count, and only with a positive limit: with 3, two calls are answered and
  // the third ends the process before its reply.
  if (m_dropAfter > 0 && ++m_calls >= m_dropAfter)
    std::_Exit(EXIT_SUCCESS); // a server that goes away in the middle of a call
  connection.send(answer(message));
  return true;
}

QDBusMessage CBusServerAdapter::answer(const QDBusMessage& message) {
  const QString failed = QStringLiteral("ZOV.BackendServer.Error.Failed");
  // The signature check is what makes at(0) and at(1) below valid.
  if (message.signature() != wire::InvokeSignature || !m_server)
    return message.createErrorReply(failed, QStringLiteral("wrong arguments"));
  const QByteArray bytes = message.arguments().at(1).toByteArray();
  dispatcher::servers::ServerArguments arguments;
  if (!dispatcher::servers::decode_arguments({reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())},
                                             arguments))
    return message.createErrorReply(failed, QStringLiteral("malformed arguments"));
  // Recorded before Invoke, so that an event raised during this very call already finds its
  // receiver. A later call with the same number replaces the bus name.
  if (!arguments.empty() && arguments[0].kind == dispatcher::AutomationArgument::Kind::number)
    m_callers[arguments[0].number] = message.service();
  try {
    const bool result = m_server->Invoke(message.arguments().at(0).toInt(), arguments);
    // Invoke may change the arguments in place, so they are encoded only after it returns.
    const std::vector<uint8_t> changed = dispatcher::servers::encode_arguments(arguments);
    return message.createReply(
        {result, QByteArray(reinterpret_cast<const char*>(changed.data()), qsizetype(changed.size()))});
  } catch (const ServerException& e) {
    return message.createErrorReply(wire::ExceptionError,
                                    QString::fromStdString(e.source + "\n" + e.description));
  } catch (const ServerCallFailed& e) {
    return message.createErrorReply(failed, QString::fromStdString(e.what()));
  }
}

} // namespace standins::backend
