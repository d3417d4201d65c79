#include "dispatcher/bus/c_bus_automation_server.h"

#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/c_automation_connection.h"
#include "dispatcher/bus/c_bus_call_gate.h"
#include "dispatcher/core/c_comm_dispatcher.h"
#include "platform/text/cp1252.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <dbus/dbus.h>

#include <optional>

#include <unistd.h>

namespace dispatcher::bus {
namespace {

class BusEvent final : public INamedEvent {
public:
  BusEvent(CAutomationConnection& connection, std::string owner, std::string name)
      : m_connection(connection), m_owner(std::move(owner)), m_name(std::move(name)) {}

  // Sent from the distributor thread; the connection sends from any thread.
  void signal() override {
    const QByteArray path = ObjectPath.toLatin1();
    const QByteArray interface = Interface.toLatin1();
    OwnedMessage wake(dbus_message_new_signal(path.constData(), interface.constData(), WakeSignal.toLatin1().constData()));
    const char* name = m_name.c_str();
    if (wake && dbus_message_set_destination(wake.get(), m_owner.c_str()) &&
        dbus_message_append_args(wake.get(), DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID))
      m_connection.send(std::move(wake));
  }

private:
  CAutomationConnection& m_connection;
  std::string m_owner;
  std::string m_name; // UTF-8, as it crosses the bus
};

// Texts cross the bus as UTF-8; the core keeps them as 8-bit Windows-1252 texts, as the
// automation interface always handed them on.
std::string text_of(const QVariant& value) { return zov::utf8_to_cp1252(value.toString().toStdString()); }
int32_t long_of(const QVariant& value) { return value.toInt(); }

} // namespace

std::unique_ptr<INamedEvent> CBusEventFactory::open(const std::string& owner, const std::string& name) {
  if (owner.empty())
    return nullptr; // only a caller on the bus can be woken through it
  return std::make_unique<BusEvent>(m_connection, owner, zov::cp1252_to_utf8(name));
}

CBusAutomationServer::CBusAutomationServer(CCommDispatcher& core, CAutomationConnection& connection, QDBusConnection session)
    : m_core(core), m_object(core), m_connection(connection), m_session(std::move(session)),
      m_gate(std::make_unique<CBusCallGate>(*this, connection)) {}

// The reading thread judges through this object: it ends before the object goes.
CBusAutomationServer::~CBusAutomationServer() { m_connection.stop_reading(); }

bool CBusAutomationServer::publish(std::string* reason) {
  m_connection.serve([gate = m_gate.get()](DBusMessage& call) { gate->judge(call); });
  m_session.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                    SLOT(nameOwnerChanged(QString, QString, QString)));
  if (!m_connection.take_name(BusName.toStdString(), reason))
    return false;
  m_connection.start_reading();
  return true;
}

bool CBusAutomationServer::known_as_other_user(const QString& caller) const {
  const std::lock_guard guard(m_allowedLock);
  return !m_allowed.value(caller, true);
}

void CBusAutomationServer::take(BusCall call) {
  {
    const std::lock_guard guard(m_takenLock);
    m_taken.push_back(std::move(call));
  }
  QMetaObject::invokeMethod(this, "answerTaken", Qt::QueuedConnection);
}

void CBusAutomationServer::answerTaken() {
  for (;;) {
    std::optional<BusCall> call;
    {
      const std::lock_guard guard(m_takenLock);
      if (m_taken.empty())
        return;
      call = std::move(m_taken.front());
      m_taken.pop_front();
    }
    answer(*call);
  }
}

// The session bus serves one user already; the caller's user id is checked all the same, once
// per connection (unique names are never reused on a bus). A caller the bus no longer knows is
// refused and not remembered: it left, and its leaving (which comes on the session connection,
// not with its calls) may have been handled before this call; it removed its records then.
bool CBusAutomationServer::caller_allowed(const QString& sender) {
  {
    const std::lock_guard guard(m_allowedLock);
    auto known = m_allowed.constFind(sender);
    if (known != m_allowed.constEnd())
      return *known;
  }
  const QDBusReply<uint> uid = m_session.interface()->serviceUid(sender);
  if (!uid.isValid())
    return false;
  const bool allowed = uid.value() == uint(getuid());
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
  const CallAddress to{call.caller.toStdString(), call.serial};
  if (!caller_allowed(call.caller)) {
    m_connection.send(access_denied(to));
    return;
  }
  AutomationVariant frame = call.frame;
  const bool result = forward(to.caller, *call.method, call.arguments, frame);
  m_connection.send(method_answer(to, *call.method, result, frame));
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
