#pragma once
// CBusServerDirectory: the back-end servers as the session bus offers them (backend_bus.h),
// and the in-process servers the program carries itself (the serial base server). Server
// objects it hands out may be called from any thread; no call waits for a server to start. The FrameWaiting signals of the
// servers set the connections' named events; the bus delivers them through the event loop
// of the thread that made the directory (the main thread), which must therefore run.

#include "dispatcher/core/c_local_events.h"
#include "dispatcher/servers/server_object.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace dispatcher::servers::bus {

// Sets the named event of every FrameWaiting signal that reaches the connection.
class CBusEventRelay : public QObject {
  Q_OBJECT
public:
  explicit CBusEventRelay(CLocalEvents& events) : m_events(events) {}

public slots:
  void frameWaiting(const QString& eventName);

private:
  CLocalEvents& m_events;
};

class CBusServerDirectory final : public IServerDirectory {
public:
  using InProcessFactory = std::function<std::shared_ptr<IServerObject>()>;

  CBusServerDirectory(QDBusConnection connection, CLocalEvents& events);
  ~CBusServerDirectory() override;

  // A server of the program's own under its ProgID: every Create makes a new object.
  void add_in_process(const std::string& progId, InProcessFactory factory);

  std::optional<std::string> ResolveProgId(const std::string& progId) override;
  std::shared_ptr<IServerObject> GetActiveObject(const std::string& classId) override;
  std::shared_ptr<IServerObject> Create(const std::string& progId) override;

private:
  // A call of the bus daemon itself; an invalid message when it failed.
  QDBusMessage daemon_call(const QString& method, const QVariantList& arguments) const;
  bool running(const QString& name) const;

  QDBusConnection m_connection;
  std::map<std::string, InProcessFactory> m_inProcess;
  CBusEventRelay m_relay;
};

// A server on the bus, called by its well-known name.
class CBusServerObject final : public IServerObject {
public:
  CBusServerObject(QDBusConnection connection, QString name) : m_connection(std::move(connection)), m_name(std::move(name)) {}
  bool Invoke(int32_t dispid, ServerArguments& arguments) override;

private:
  QDBusConnection m_connection;
  QString m_name;
};

} // namespace dispatcher::servers::bus
