#include "dispatcher/servers_bus/c_bus_server_directory.h"

#include "dispatcher/servers/argument_wire.h"
#include "dispatcher/servers/connection_environment.h"
#include "dispatcher/servers_bus/backend_bus.h"

#include <QDBusMessage>

namespace dispatcher::servers::bus {
namespace {

const QString DaemonName = QStringLiteral("org.freedesktop.DBus");
const QString DaemonPath = QStringLiteral("/org/freedesktop/DBus");
const QString NameOwnerChanged = QStringLiteral("NameOwnerChanged");

} // namespace

void CBusEventRelay::expect(const std::string& server, const std::string& eventName) {
  std::lock_guard guard(m_mutex);
  m_serverOf[eventName] = QString::fromStdString(server);
}

void CBusEventRelay::frameWaiting(const QString& eventName) {
  if (calledFromDBus())
    take(message().service(), eventName);
}

void CBusEventRelay::take(const QString& sender, const QString& eventName) {
  QString server;
  {
    std::lock_guard guard(m_mutex);
    const auto expected = m_serverOf.find(eventName.toStdString());
    if (expected == m_serverOf.end())
      return;
    server = expected->second;
  }
  if (!sender.isEmpty() && owns(sender, server))
    if (const auto event = m_events.existing(ServerEventOwner, eventName.toStdString()))
      event->set();
}

// The owner heard of last is asked for again only when another sender claims the name (a
// server that started again), so a server's own signals cost no call of the daemon.
bool CBusEventRelay::owns(const QString& sender, const QString& server) {
  {
    std::lock_guard guard(m_mutex);
    const auto known = m_owners.find(server);
    if (known != m_owners.end() && known->second == sender)
      return true;
  }
  const QString owner = m_ownerOf(server);
  std::lock_guard guard(m_mutex);
  m_owners[server] = owner;
  return owner == sender;
}

// A server that leaves its name (it ended, or was killed) wakes the events it was given: a
// receive thread waiting there finds it gone at once, and its connection has lost it.
void CBusEventRelay::nameOwnerChanged(const QString& name, const QString&, const QString& newOwner) {
  std::vector<std::string> woken;
  {
    std::lock_guard guard(m_mutex);
    if (const auto known = m_owners.find(name); known != m_owners.end())
      known->second = newOwner;
    if (newOwner.isEmpty())
      for (const auto& [event, server] : m_serverOf)
        if (server == name)
          woken.push_back(event);
  }
  for (const std::string& event : woken)
    if (const auto set = m_events.existing(ServerEventOwner, event))
      set->set();
}

CBusServerDirectory::CBusServerDirectory(QDBusConnection connection, CLocalEvents& events)
    : m_connection(std::move(connection)), m_relay(events, [this](const QString& name) { return name_owner(name); }) {
  m_connection.connect(QString(), BackendObjectPath, BackendInterface, FrameWaitingSignal, &m_relay,
                       SLOT(frameWaiting(QString)));
  m_connection.connect(DaemonName, DaemonPath, DaemonName, NameOwnerChanged, &m_relay,
                       SLOT(nameOwnerChanged(QString, QString, QString)));
}

CBusServerDirectory::~CBusServerDirectory() {
  m_connection.disconnect(QString(), BackendObjectPath, BackendInterface, FrameWaitingSignal, &m_relay,
                          SLOT(frameWaiting(QString)));
  m_connection.disconnect(DaemonName, DaemonPath, DaemonName, NameOwnerChanged, &m_relay,
                          SLOT(nameOwnerChanged(QString, QString, QString)));
}

void CBusServerDirectory::ExpectSignals(const std::string& progId, const std::string& eventName) {
  m_relay.expect(progId, eventName);
}

void CBusServerDirectory::add_in_process(const std::string& progId, InProcessFactory factory) {
  m_inProcess[progId] = std::move(factory);
}

// Straight messages to the daemon, not its interface object: these calls come from the
// connections' threads too.
QDBusMessage CBusServerDirectory::daemon_call(const QString& method, const QVariantList& arguments) const {
  QDBusMessage call = QDBusMessage::createMethodCall(DaemonName, DaemonPath, DaemonName, method);
  call.setArguments(arguments);
  return m_connection.call(call, QDBus::Block);
}

bool CBusServerDirectory::running(const QString& name) const {
  const QDBusMessage reply = daemon_call(QStringLiteral("NameHasOwner"), {name});
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

QString CBusServerDirectory::name_owner(const QString& name) const {
  const QDBusMessage reply = daemon_call(QStringLiteral("GetNameOwner"), {name});
  return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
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
  QDBusMessage start =
      QDBusMessage::createMethodCall(DaemonName, DaemonPath, DaemonName, QStringLiteral("StartServiceByName"));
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
