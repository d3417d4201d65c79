#include "dispatcher/servers_bus/c_bus_server_directory.h"

#include "dispatcher/servers/argument_wire.h"
#include "dispatcher/servers/connection_environment.h"
#include "dispatcher/servers_bus/backend_bus.h"

#include <QDBusMessage>

namespace dispatcher::servers::bus {

// Any connection on the bus may send the signal: only the events the connections made are
// set, so names sent from outside create nothing (the list would grow without bound).
void CBusEventRelay::frameWaiting(const QString& eventName) {
  if (const auto event = m_events.existing(ServerEventOwner, eventName.toStdString()))
    event->set();
}

CBusServerDirectory::CBusServerDirectory(QDBusConnection connection, CLocalEvents& events)
    : m_connection(std::move(connection)), m_relay(events) {
  m_connection.connect(QString(), BackendObjectPath, BackendInterface, FrameWaitingSignal, &m_relay,
                       SLOT(frameWaiting(QString)));
}

CBusServerDirectory::~CBusServerDirectory() {
  m_connection.disconnect(QString(), BackendObjectPath, BackendInterface, FrameWaitingSignal, &m_relay,
                          SLOT(frameWaiting(QString)));
}

void CBusServerDirectory::add_in_process(const std::string& progId, InProcessFactory factory) {
  m_inProcess[progId] = std::move(factory);
}

// Straight messages to the daemon, not its interface object: these calls come from the
// connections' threads too.
QDBusMessage CBusServerDirectory::daemon_call(const QString& method, const QVariantList& arguments) const {
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                     QStringLiteral("/org/freedesktop/DBus"),
                                                     QStringLiteral("org.freedesktop.DBus"), method);
  call.setArguments(arguments);
  return m_connection.call(call, QDBus::Block);
}

bool CBusServerDirectory::running(const QString& name) const {
  const QDBusMessage reply = daemon_call(QStringLiteral("NameHasOwner"), {name});
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

std::optional<std::string> CBusServerDirectory::ResolveProgId(const std::string& progId) {
  if (progId.empty())
    return std::nullopt;
  if (m_inProcess.count(progId))
    return progId;
  const QString name = QString::fromStdString(progId);
  if (running(name))
    return progId;
  const QDBusMessage reply = daemon_call(QStringLiteral("ListActivatableNames"), {});
  if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toStringList().contains(name))
    return progId;
  return std::nullopt;
}

std::shared_ptr<IServerObject> CBusServerDirectory::GetActiveObject(const std::string& classId) {
  if (classId.empty() || m_inProcess.count(classId))
    return nullptr;
  const QString name = QString::fromStdString(classId);
  if (!running(name))
    return nullptr;
  return std::make_shared<CBusServerObject>(m_connection, name);
}

std::shared_ptr<IServerObject> CBusServerDirectory::Create(const std::string& progId) {
  if (const auto own = m_inProcess.find(progId); own != m_inProcess.end())
    return own->second();
  // The start is asked for, not waited for: the daemon answers only once the server has
  // taken its name, or after its activation time-out for one that never does. The caller
  // polls the running table for its bounded time instead.
  const QString name = QString::fromStdString(progId);
  QDBusMessage start = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("StartServiceByName"));
  start << name << 0u;
  if (!m_connection.send(start))
    return nullptr;
  return std::make_shared<CBusServerObject>(m_connection, name);
}

bool CBusServerObject::Invoke(int32_t dispid, ServerArguments& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(m_name, BackendObjectPath, BackendInterface, InvokeMethod);
  // A call to a server that has not taken its name fails at once; it never starts (and
  // waits for) the server behind the connection's back.
  call.setAutoStartService(false);
  const std::vector<uint8_t> encoded = encode_arguments(arguments);
  call << dispid << QByteArray(reinterpret_cast<const char*>(encoded.data()), qsizetype(encoded.size()));
  const QDBusMessage reply = m_connection.call(call, QDBus::Block);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    const QString text = reply.errorMessage();
    if (reply.errorName() != ExceptionError)
      throw ServerCallFailed((reply.errorName() + QStringLiteral(": ") + text).toStdString());
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    throw ServerException(split < 0 ? std::string() : text.left(split).toStdString(), text.mid(split + 1).toStdString());
  }
  if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != AnswerSignature)
    throw ServerCallFailed("unexpected answer " + reply.signature().toStdString());
  const QByteArray answer = reply.arguments().at(1).toByteArray();
  ServerArguments changed;
  if (!decode_arguments({reinterpret_cast<const uint8_t*>(answer.data()), size_t(answer.size())}, changed) ||
      changed.size() != arguments.size())
    throw ServerCallFailed("malformed answer");
  arguments = std::move(changed);
  return reply.arguments().at(0).toBool();
}

} // namespace dispatcher::servers::bus
