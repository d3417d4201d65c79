#pragma once
// CFakeServerDirectory: the system's registry of servers and its table of running servers,
// in process, for the fake back-end servers. A server is installed under its ProgID; it runs
// once it was created (or started by the test) and then announces itself in the running
// table at once, after a number of queries (late), or never. An in-process server hands
// every Create a new object of its own, all of them on one shared server state.

#include "dispatcher/servers/server_object.h"
#include "standins/backend_servers/fake_backend_server.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace standins::backend {

inline constexpr int NeverAnnounced = -1;

struct Installation {
  bool inProcess = false;
  bool running = false;
  int announceAfterQueries = 0; // NeverAnnounced: the server never shows in the table
  bool createFails = false;
};

class CFakeServerDirectory final : public dispatcher::servers::IServerDirectory {
public:
  void install(const std::string& progId, std::shared_ptr<CFakeBackendServer> server, Installation how = {});
  void uninstall(const std::string& progId);

  std::optional<std::string> ResolveProgId(const std::string& progId) override;
  std::shared_ptr<dispatcher::servers::IServerObject> GetActiveObject(const std::string& classId) override;
  std::shared_ptr<dispatcher::servers::IServerObject> Create(const std::string& progId) override;
  // Its servers set the connections' events in process: there are no signals to sort out.
  void ExpectSignals(const std::string&, const std::string&) override {}

  // How many times a server was created (for an in-process server: objects made).
  int created(const std::string& progId) const;
  int queries(const std::string& progId) const;

private:
  struct Entry {
    std::shared_ptr<CFakeBackendServer> server;
    Installation how;
    int created = 0;
    int queries = 0;
  };

  mutable std::mutex m_mutex;
  std::map<std::string, Entry> m_servers;
};

} // namespace standins::backend
