/*
 * Makes blocking method calls to the dispatcher over QtDBus and sorts each reply into an answer, a
 * server exception or a failed call. Independently of the calls, the wake-up signal's slot appends
 * every event name it receives to one list. Waiting and counting both consume from that list, so a
 * signal that came before the wait still satisfies it. The slot needs this thread's event loop,
 * which the wait runs itself.
 */
#include "dispatcher/bus/c_bus_automation_client.h"

#include "dispatcher/bus/automation_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QEventLoop>
#include <QTimer>

namespace dispatcher::bus {

CBusAutomationClient::CBusAutomationClient(QDBusConnection connection) : m_connection(std::move(connection)) {
  m_connection.connect(BusName, ObjectPath, Interface, WakeSignal, this, SLOT(frameWaiting(QString)));
}

// The bus thread forgets the wake-up signal's receiver before the receiver goes: left to the
// receiver's destruction (or to the connection's closing), that thread would still read the
// object while this thread frees it.
CBusAutomationClient::~CBusAutomationClient() {
  m_connection.disconnect(BusName, ObjectPath, Interface, WakeSignal, this, SLOT(frameWaiting(QString)));
}

bool CBusAutomationClient::dispatcher_running() const {
  const QDBusConnectionInterface* bus = m_connection.interface();
  return bus && bus->isServiceRegistered(BusName).value();
}

CallOutcome CBusAutomationClient::call(const MethodInfo& method, const std::vector<AutomationArgument>& arguments) const {
  QDBusMessage message = QDBusMessage::createMethodCall(BusName, ObjectPath, Interface, QLatin1String(method.name));
  for (const AutomationArgument& argument : arguments) {
    switch (argument.kind) {
    case AutomationArgument::Kind::number: message << argument.number; break;
    case AutomationArgument::Kind::text: message << QString::fromStdString(argument.text); break; // UTF-8
    case AutomationArgument::Kind::variant: message << marshal_variant(argument.variant); break;
    }
  }
  // Blocks without running an event loop, so no wake-up signal is recorded on this thread until
  // the reply is in.
  const QDBusMessage reply = m_connection.call(message, QDBus::Block);
  CallOutcome outcome;
  if (reply.type() == QDBusMessage::ErrorMessage) {
    if (reply.errorName() == ExceptionError) {
      outcome.kind = CallOutcome::Kind::server_exception;
      const QString text = reply.errorMessage();
      // The server's exception text is source, newline, description: "A\nB" gives "A" and "B".
      // Without a newline split is -1, the source stays empty and mid(0) keeps the whole text.
      const qsizetype split = text.indexOf(QLatin1Char('\n'));
      outcome.source = split < 0 ? std::string() : text.left(split).toStdString();
      outcome.description = text.mid(split + 1).toStdString();
    } else {
      outcome.description = (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString();
    }
    return outcome;
  }
  const QVariantList values = reply.arguments();
  // The kind is still call_failed here, so a reply of another shape never passes for an answer.
  if (reply.signature() != out_signature(method) || values.isEmpty()) {
    outcome.description = "unexpected answer " + reply.signature().toStdString();
    return outcome;
  }
  outcome.kind = CallOutcome::Kind::answered;
  outcome.result = values[0].toBool();
  if (values.size() > 1 && outcome.result)
    unmarshal_variant(values[1], outcome.frame);
  return outcome;
}

void CBusAutomationClient::frameWaiting(const QString& name) {
  m_arrived << name;
  // Other names are recorded too, but only the wanted one ends the wait early.
  if (m_waiting && name == m_wanted)
    m_waiting->quit();
}

int CBusAutomationClient::take_events(const std::string& name) {
  return int(m_arrived.removeAll(QString::fromStdString(name)));
}

bool CBusAutomationClient::wait_for_event(const std::string& name, std::chrono::milliseconds limit) {
  m_wanted = QString::fromStdString(name);
  if (!m_arrived.contains(m_wanted)) {
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(limit);
    m_waiting = &loop;
    loop.exec();
    // The loop is a local: the slot must not find its address once it is gone.
    m_waiting = nullptr;
  }
  // Takes one entry, so two signals of a name satisfy two waits; after a timeout there is none to
  // take and the result is false.
  return m_arrived.removeOne(m_wanted);
}

} // namespace dispatcher::bus
