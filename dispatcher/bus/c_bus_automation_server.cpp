#include "dispatcher/bus/c_bus_automation_server.h"

#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/core/c_comm_dispatcher.h"
#include "dispatcher/core/frame.h"
#include "platform/text/cp1252.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QThread>

#include <optional>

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

// A method's answer as it travels: the result, and the frame of a receiving method.
QVariantList reply_arguments_of(const MethodInfo& method, bool result, const AutomationVariant& frame) {
  QVariantList out{result};
  if (out_signature(method).size() > 1)
    out << marshal_variant(frame);
  return out;
}

} // namespace

std::unique_ptr<INamedEvent> CBusEventFactory::open(const std::string& owner, const std::string& name) {
  if (owner.empty())
    return nullptr; // only a caller on the bus can be woken through it
  return std::make_unique<BusEvent>(m_connection, QString::fromStdString(owner),
                                    QString::fromStdString(zov::cp1252_to_utf8(name)));
}

// Receives the calls on the bus connection's own thread (see c_bus_automation_server.h). It
// serves its server until the server detaches it; then it answers nothing and goes.
class CBusCallGate final : public QDBusVirtualObject {
public:
  explicit CBusCallGate(CBusAutomationServer& server) : m_server(&server) {}

  void detach() {
    const std::lock_guard guard(m_lock);
    m_server = nullptr;
  }

  QString introspect(const QString& path) const override {
    return path == ObjectPath ? introspection_xml() : QString();
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage || message.path() != ObjectPath)
      return false;
    if (!message.interface().isEmpty() && message.interface() != Interface)
      return false;
    const MethodInfo* method = find_method(message.member().toStdString());
    const std::lock_guard guard(m_lock);
    if (!method || !m_server)
      return false;
    if (const std::optional<QDBusMessage> refusal = refusal_of(message, *method))
      connection.send(*refusal);
    else
      m_server->take(call_of(message, *method));
    return true;
  }

private:
  // The answer to a call refused for its form, or none when it goes on to the server.
  std::optional<QDBusMessage> refusal_of(const QDBusMessage& message, const MethodInfo& method) const {
    if (m_server->known_as_other_user(message.service()))
      return message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("caller of another user"));
    if (message.signature() != in_signature(method))
      return message.createErrorReply(QDBusError::InvalidArgs,
                                      QStringLiteral("%1 takes (%2)").arg(QLatin1String(method.name), in_signature(method)));
    // The one bound of texts holds for every method before it runs: no text longer goes on.
    if (!texts_within_bound(message.arguments()))
      return message.createReply(reply_arguments_of(method, false, {}));
    return std::nullopt;
  }

  // The call as the server's thread takes it: its frame taken out of the bus's form (the first
  // FrameSize bytes are all a frame uses), and the bus's copies of its arguments freed here.
  static BusCall call_of(const QDBusMessage& message, const MethodInfo& method) {
    BusCall call{&method, message.service(), message.arguments(), {}, message};
    for (QVariant& argument : call.arguments) {
      if (argument.typeId() == QMetaType::QString)
        continue;
      if (unmarshal_variant(argument, call.frame) && call.frame.bytes.size() > FrameSize)
        call.frame.bytes.resize(FrameSize);
      if (argument.userType() == qMetaTypeId<QDBusArgument>())
        argument = QVariant();
    }
    call.reply_to.setArguments({});
    return call;
  }

  std::mutex m_lock;
  CBusAutomationServer* m_server;
};

CBusAutomationServer::CBusAutomationServer(CCommDispatcher& core, QDBusConnection connection)
    : m_core(core), m_object(core), m_connection(std::move(connection)), m_gate(new CBusCallGate(*this)) {
  // The bus connection's own thread is the one its interface object lives on.
  if (QDBusConnectionInterface* bus = m_connection.interface())
    m_gate->moveToThread(bus->thread());
}

// The gate comes back to this thread to go: the bus connection expects its objects to be
// deleted on another thread than its own, and waits there for its own to forget them.
CBusAutomationServer::~CBusAutomationServer() {
  m_gate->detach();
  m_connection.unregisterObject(ObjectPath);
  QThread* const gate_thread = m_gate->thread();
  if (gate_thread != QThread::currentThread() && gate_thread->isRunning())
    QMetaObject::invokeMethod(
        m_gate, [gate = m_gate, home = QThread::currentThread()] { gate->moveToThread(home); },
        Qt::BlockingQueuedConnection);
  delete m_gate;
}

bool CBusAutomationServer::publish(QString* reason) {
  if (!m_connection.registerVirtualObject(ObjectPath, m_gate)) {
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

bool CBusAutomationServer::known_as_other_user(const QString& caller) const {
  const std::lock_guard guard(m_allowedLock);
  return !m_allowed.value(caller, true);
}

void CBusAutomationServer::take(BusCall call) {
  QMetaObject::invokeMethod(this, [this, call = std::move(call)] { answer(call); }, Qt::QueuedConnection);
}

// The session bus serves one user already; the caller's user id is checked all the same, once
// per connection (unique names are never reused on a bus).
bool CBusAutomationServer::caller_allowed(const QString& sender) {
  {
    const std::lock_guard guard(m_allowedLock);
    auto known = m_allowed.constFind(sender);
    if (known != m_allowed.constEnd())
      return *known;
  }
  const QDBusReply<uint> uid = m_connection.interface()->serviceUid(sender);
  const bool allowed = uid.isValid() && uid.value() == uint(getuid());
  const std::lock_guard guard(m_allowedLock);
  m_allowed.insert(sender, allowed);
  return allowed;
}

void CBusAutomationServer::nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner) {
  if (name.startsWith(QLatin1Char(':')) && !oldOwner.isEmpty() && newOwner.isEmpty()) {
    {
      const std::lock_guard guard(m_allowedLock);
      m_allowed.remove(name);
    }
    m_core.ForgetOwner(name.toStdString());
  }
}

void CBusAutomationServer::answer(const BusCall& call) {
  if (!caller_allowed(call.caller)) {
    m_connection.send(call.reply_to.createErrorReply(QDBusError::AccessDenied, QStringLiteral("caller of another user")));
    return;
  }
  AutomationVariant frame = call.frame;
  const bool result = forward(call.caller.toStdString(), *call.method, call.arguments, frame);
  m_connection.send(call.reply_to.createReply(reply_arguments_of(*call.method, result, frame)));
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
  case DispId::CDSendFrame: result = m_object.CDSendFrame(caller, long_of(a[0]), frame); break;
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
