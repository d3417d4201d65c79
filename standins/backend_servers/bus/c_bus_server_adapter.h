#pragma once
// A fake back-end server on the session bus: answers Invoke (dispatcher/servers_bus/
// backend_bus.h) with the fake server's results, turns its exceptions and failed calls into
// error replies, and sends FrameWaiting to the caller that logged in under a process id.

#include "standins/backend_servers/fake_backend_server.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>

#include <map>

namespace standins::backend {

class CBusServerAdapter final : public QDBusVirtualObject {
public:
  // dropAfter: the program ends without an answer at that call (0: never).
  CBusServerAdapter(QDBusConnection connection, int dropAfter = 0) : m_connection(connection), m_dropAfter(dropAfter) {}

  // The event signal the fake server is made with.
  EventSignal event_signal();
  void serve(CFakeBackendServer& server) { m_server = &server; }

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
  QDBusMessage answer(const QDBusMessage& message);

  QDBusConnection m_connection;
  CFakeBackendServer* m_server = nullptr;
  int m_dropAfter;
  int m_calls = 0;
  std::map<int32_t, QString> m_callers; // process id -> unique bus name
};

} // namespace standins::backend
