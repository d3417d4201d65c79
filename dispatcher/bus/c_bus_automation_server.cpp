#include "dispatcher/bus/c_bus_automation_server.h"

#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/core/c_comm_dispatcher.h"
#include "platform/text/cp1252.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <unistd.h>

namespace dispatcher::bus {
namespace {

class BusEvent final : public INamedEvent {
public:
  BusEvent(QDBusConnection connection, QString owner, QString name)
      : m_connection(std::move(connection)), m_owner(std::move(owner)), m_name(std::move(name)) {}

  // Sent from the distributor thread; QDBusConnection::send may be called from any thread.
  void signal() override {
    QDBusMessage wake = QDBusMessage::createTargetedSignal(m_owner, ObjectPath, Interface, WakeSignal);
    wake << m_name;
    m_connection.send(wake);
  }

private:
  QDBusConnection m_connection;
  QString m_owner;
  QString m_name;
};

// Texts cross the bus as UTF-8; the core keeps them as 8-bit Windows-1252 texts, as the
// automation interface always handed them on.
std::string text_of(const QVariant& value) { return zov::utf8_to_cp1252(value.toString().toStdString()); }
int32_t long_of(const QVariant& value) { return value.toInt(); }

} // namespace

std::unique_ptr<INamedEvent> CBusEventFactory::open(const std::string& owner, const std::string& name) {
  if (owner.empty())
    return nullptr; // only a caller on the bus can be woken through it
  return std::make_unique<BusEvent>(m_connection, QString::fromStdString(owner),
                                    QString::fromStdString(zov::cp1252_to_utf8(name)));
}

CBusAutomationServer::CBusAutomationServer(CCommDispatcher& core, QDBusConnection connection)
    : m_core(core), m_object(core), m_connection(std::move(connection)) {}

bool CBusAutomationServer::publish(QString* reason) {
  if (!m_connection.registerVirtualObject(ObjectPath, this)) {
    *reason = m_connection.lastError().message();
    return false;
  }
  m_connection.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                       SLOT(nameOwnerChanged(QString, QString, QString)));
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_connection.interface()->registerService(
      BusName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
    *reason = reply.isValid() ? QStringLiteral("%1 has an owner").arg(BusName) : reply.error().message();
    m_connection.unregisterObject(ObjectPath);
    return false;
  }
  return true;
}

QString CBusAutomationServer::introspect(const QString& path) const {
  return path == ObjectPath ? introspection_xml() : QString();
}

// The session bus serves one user already; the caller's user id is checked all the same, once
// per connection (unique names are never reused on a bus).
bool CBusAutomationServer::caller_allowed(const QString& sender) {
  auto known = m_allowed.constFind(sender);
  if (known != m_allowed.constEnd())
    return *known;
  const QDBusReply<uint> uid = m_connection.interface()->serviceUid(sender);
  const bool allowed = uid.isValid() && uid.value() == uint(getuid());
  m_allowed.insert(sender, allowed);
  return allowed;
}

void CBusAutomationServer::nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner) {
  if (name.startsWith(QLatin1Char(':')) && !oldOwner.isEmpty() && newOwner.isEmpty()) {
    m_allowed.remove(name);
    m_core.ForgetOwner(name.toStdString());
  }
}

bool CBusAutomationServer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage || message.path() != ObjectPath)
    return false;
  if (!message.interface().isEmpty() && message.interface() != Interface)
    return false;
  const MethodInfo* method = find_method(message.member().toStdString());
  if (!method)
    return false;
  QDBusMessage reply;
  if (!caller_allowed(message.service()))
    reply = message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("caller of another user"));
  else if (message.signature() != in_signature(*method))
    reply = message.createErrorReply(QDBusError::InvalidArgs,
                                     QStringLiteral("%1 takes (%2)").arg(QLatin1String(method->name), in_signature(*method)));
  else
    reply = answer(message, *method);
  connection.send(reply);
  return true;
}

QDBusMessage CBusAutomationServer::answer(const QDBusMessage& message, const MethodInfo& method) {
  const QVariantList arguments = message.arguments();
  AutomationVariant frame;
  // The one bound of texts holds for every method before it runs: no text longer reaches it.
  const bool result =
      texts_within_bound(arguments) && forward(message.service().toStdString(), method, arguments, frame);
  QVariantList out{result};
  if (out_signature(method).size() > 1)
    out << marshal_variant(frame);
  return message.createReply(out);
}

bool CBusAutomationServer::forward(const std::string& caller, const MethodInfo& method, const QVariantList& a,
                                   AutomationVariant& frame) {
  bool result = false;
  switch (method.dispid) {
  case DispId::CDNewClient: result = m_object.CDNewClient(caller, long_of(a[0]), client_name_of(a[1].toString())); break;
  case DispId::CDRemClient: result = m_object.CDRemClient(caller, long_of(a[0])); break;
  case DispId::CDAddMapping:
    result = m_object.CDAddMapping(caller, long_of(a[0]), long_of(a[1]), long_of(a[2]), text_of(a[3]), text_of(a[4]));
    break;
  case DispId::CDRemMapping: result = m_object.CDRemMapping(caller, long_of(a[0]), long_of(a[1]), long_of(a[2])); break;
  case DispId::CDSetEventName: result = m_object.CDSetEventName(caller, long_of(a[0]), text_of(a[1])); break;
  case DispId::CDSendFrame:
    result = unmarshal_variant(a[1], frame) && m_object.CDSendFrame(caller, long_of(a[0]), frame);
    break;
  case DispId::CDReceiveFrame: result = m_object.CDReceiveFrame(caller, long_of(a[0]), &frame); break;
  case DispId::MonitorNewClient:
    result = m_object.MonitorNewClient(caller, long_of(a[0]), client_name_of(a[1].toString()));
    break;
  case DispId::MonitorRemClient: result = m_object.MonitorRemClient(caller, long_of(a[0])); break;
  case DispId::MonitorStartMonitoring:
    result = m_object.MonitorStartMonitoring(caller, long_of(a[0]), long_of(a[1]), long_of(a[2]));
    break;
  case DispId::MonitorStop: result = m_object.MonitorStop(caller, long_of(a[0])); break;
  case DispId::MonitorSetEventName: result = m_object.MonitorSetEventName(caller, long_of(a[0]), text_of(a[1])); break;
  case DispId::MonitorReceiveFrame: result = m_object.MonitorReceiveFrame(caller, long_of(a[0]), &frame); break;
  }
  return result;
}

} // namespace dispatcher::bus
