#pragma once
// CBusServerDirectory: the back-end servers as the session bus offers them (backend_bus.h),
// and the in-process servers the program carries itself (the serial base server). Server
// objects it hands out may be called from any thread; no call waits for a server to start.
// The FrameWaiting signals of the servers set the connections' named events; the bus
// delivers them through the event loop of the thread that made the directory (the main
// thread), which must therefore run.

#include "dispatcher/core/c_local_events.h"
#include "dispatcher/servers/server_object.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dispatcher::servers::bus {

// Sets a connection's named event when the server it named the event at signals it, and when
// that server leaves its name (its receive thread then finds the server gone). Any
// connection on the bus may send FrameWaiting to the dispatcher: a signal counts only when
// its sender owns the bus name of the server the event was given to, so no other program can
// wake a connection, and names never given create nothing.
class CBusEventRelay : public QObject, protected QDBusContext {
  Q_OBJECT
public:
  // The unique name of the connection that owns a bus name; empty when none does.
  using NameOwner = std::function<QString(const QString& name)>;

  CBusEventRelay(CLocalEvents& events, NameOwner owner_of) : m_events(events), m_ownerOf(std::move(owner_of)) {}

  // The server of bus name server is the one to signal eventName (from any thread).
  void expect(const std::string& server, const std::string& eventName);
  // A FrameWaiting signal of eventName sent by the connection sender.
  void take(const QString& sender, const QString& eventName);

public slots:
  void frameWaiting(const QString& eventName);
  void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
  bool owns(const QString& sender, const QString& server);

  CLocalEvents& m_events;
  NameOwner m_ownerOf;
  std::mutex m_mutex;
  std::map<std::string, QString> m_serverOf; // event name -> the server's bus name
  std::map<QString, QString> m_owners;       // a server's bus name -> its owner, as last heard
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
  void ExpectSignals(const std::string& progId, const std::string& eventName) override;

private:
  // A call of the bus daemon itself; an invalid message when it failed.
  QDBusMessage daemon_call(const QString& method, const QVariantList& arguments) const;
  bool running(const QString& name) const;
  QString name_owner(const QString& name) const;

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
