#pragma once
// The dispatcher's automation object on the session bus. It answers the 13 methods on the
// dispatcher's object path, checks each call's arguments against the method's signature and
// forwards it to COleAutoCommDisp with the caller's unique bus name as the owner. Only
// connections of the user who runs the dispatcher are served (the bus daemon is asked for
// the caller's user id); others get an access-denied error. When a caller leaves the bus,
// its clients and monitors are removed.
//
// The object lives on the dispatcher's own libdbus connection (CAutomationConnection), which
// owns the well-known name, answers every call and sends the wake-up signals; the callers' user
// ids and their leaving the bus are asked of QtDBus's session connection (unique names are
// bus-wide). The calls are judged in place on the connection's reading thread (CBusCallGate),
// which reads the next message from the bus only once it has judged the last one: a call of the
// wrong form or with a text past the bound is answered there at once (access denied for a
// caller known to be another user's, else the refusal of its form), and freed there, whatever
// its size; the others go on to the object's own thread without any of their bus copies. So
// the dispatcher holds one large call at a time, and the bus daemon keeps the rest, as for any
// slow reader.
//
// The wake-up events it makes are unicast signals to the connection that named them.

#include "dispatcher/core/automation.h"
#include "dispatcher/core/named_event.h"

#include <QDBusConnection>
#include <QVariantList>
#include <QHash>
#include <QObject>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace dispatcher {
class CCommDispatcher;
}

namespace dispatcher::bus {

class CAutomationConnection;
class CBusCallGate;

class CBusEventFactory final : public IEventFactory {
public:
  explicit CBusEventFactory(CAutomationConnection& connection) : m_connection(connection) {}
  std::unique_ptr<INamedEvent> open(const std::string& owner, const std::string& name) override;

private:
  CAutomationConnection& m_connection;
};

// A call as the object's thread takes it: the method, the caller and the arguments.
struct BusCall {
  const MethodInfo* method = nullptr;
  QString caller;
  uint32_t serial = 0;     // the call's, which its answer names
  QVariantList arguments;  // numbers and texts; a frame's place stays empty
  AutomationVariant frame; // a sending method's frame, taken from its arguments
};

class CBusAutomationServer final : public QObject {
  Q_OBJECT
public:
  // connection: the object's own; session: QtDBus's, asked for the callers' user ids.
  CBusAutomationServer(CCommDispatcher& core, CAutomationConnection& connection, QDBusConnection session);
  ~CBusAutomationServer() override;

  // Serves the object's calls on its connection, takes the well-known name and starts reading;
  // false, with the reason, when the name cannot be taken (another dispatcher owns it).
  bool publish(std::string* reason);

  // From the receiving thread: whether the caller is known to be another user's.
  bool known_as_other_user(const QString& caller) const;
  // From the receiving thread: runs the call on this object's thread and answers it.
  void take(BusCall call);

private slots:
  void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
  // Answers the calls taken so far, in their order.
  void answerTaken();

private:
  bool caller_allowed(const QString& sender);
  void answer(const BusCall& call);
  // Runs the method on the automation object; frame takes what a receiving method gives.
  bool forward(const std::string& caller, const MethodInfo& method, const QVariantList& a, AutomationVariant& frame);

  CCommDispatcher& m_core;
  COleAutoCommDisp m_object;
  CAutomationConnection& m_connection;
  QDBusConnection m_session;
  std::unique_ptr<CBusCallGate> m_gate;
  mutable std::mutex m_allowedLock; // m_allowed is read from the receiving thread
  QHash<QString, bool> m_allowed;
  // Calls pass from the receiving thread under a lock of the program's own, so that the thread
  // build sees their hand-over (Qt's event queue locks are invisible to it).
  std::mutex m_takenLock;
  std::deque<BusCall> m_taken;
};

} // namespace dispatcher::bus
