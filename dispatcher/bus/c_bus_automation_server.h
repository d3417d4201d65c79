#pragma once
// The dispatcher's automation object on the session bus. It answers the 13 methods on the
// dispatcher's object path, checks each call's arguments against the method's signature and
// forwards it to COleAutoCommDisp with the caller's unique bus name as the owner. Only
// connections of the user who runs the dispatcher are served (the bus daemon is asked for
// the caller's user id); others get an access-denied error. When a caller leaves the bus,
// its clients and monitors are removed.
//
// The wake-up events it makes are unicast signals to the connection that named them.

#include "dispatcher/core/automation.h"
#include "dispatcher/core/named_event.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>

namespace dispatcher {
class CCommDispatcher;
}

namespace dispatcher::bus {

class CBusEventFactory final : public IEventFactory {
public:
  explicit CBusEventFactory(QDBusConnection connection) : m_connection(std::move(connection)) {}
  std::unique_ptr<INamedEvent> open(const std::string& owner, const std::string& name) override;

private:
  QDBusConnection m_connection;
};

class CBusAutomationServer final : public QDBusVirtualObject {
  Q_OBJECT
public:
  CBusAutomationServer(CCommDispatcher& core, QDBusConnection connection);

  // Puts the object on its path and takes the well-known name; false, with the reason, when
  // either fails (another dispatcher owns the name).
  bool publish(QString* reason);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private slots:
  void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
  bool caller_allowed(const QString& sender);
  QDBusMessage answer(const QDBusMessage& message, const MethodInfo& method);
  // Runs the method on the automation object; frame takes what a receiving method gives.
  bool forward(const std::string& caller, const MethodInfo& method, const QVariantList& a, AutomationVariant& frame);

  CCommDispatcher& m_core;
  COleAutoCommDisp m_object;
  QDBusConnection m_connection;
  QHash<QString, bool> m_allowed;
};

} // namespace dispatcher::bus
