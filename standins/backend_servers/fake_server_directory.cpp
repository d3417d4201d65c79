/*
 * Plays the lookup that leads from a ProgID to a class id and on to a running or newly created
 * server. The map entry under the ProgID holds the server, its installation settings and its
 * counters, all guarded by one mutex. Create marks an out-of-process server as running, and only
 * then can GetActiveObject find it, unless it was installed running.
 */
#include "standins/backend_servers/fake_server_directory.h"

namespace standins::backend {
namespace {

const std::string ClassPrefix = "class:";

} // namespace

void CFakeServerDirectory::install(const std::string& progId, std::shared_ptr<CFakeBackendServer> server,
                                   Installation how) {
  std::lock_guard guard(m_mutex);
  // Installing again under the same ProgID replaces the entry and sets both counters back to zero.
  m_servers[progId] = Entry{std::move(server), how};
}

void CFakeServerDirectory::uninstall(const std::string& progId) {
  std::lock_guard guard(m_mutex);
  m_servers.erase(progId);
}

std::optional<std::string> CFakeServerDirectory::ResolveProgId(const std::string& progId) {
  std::lock_guard guard(m_mutex);
  if (progId.empty() || !m_servers.count(progId))
    return std::nullopt;
  return ClassPrefix + progId;
}

std::shared_ptr<dispatcher::servers::IServerObject> CFakeServerDirectory::GetActiveObject(const std::string& classId) {
  std::lock_guard guard(m_mutex);
  if (classId.rfind(ClassPrefix, 0) != 0)
    return nullptr;
  const auto found = m_servers.find(classId.substr(ClassPrefix.size()));
  if (found == m_servers.end())
    return nullptr;
  Entry& entry = found->second;
  if (!entry.how.running || entry.how.inProcess)
    return nullptr;
  // Only queries to a running server count. With announceAfterQueries at 2, the first two return
  // null and the third returns the server.
  ++entry.queries;
  const int after = entry.how.announceAfterQueries;
  // NeverAnnounced needs its own test: as -1 it lies below any count and would otherwise announce
  // at once.
  if (after == NeverAnnounced || entry.queries <= after)
    return nullptr;
  return entry.server;
}

std::shared_ptr<dispatcher::servers::IServerObject> CFakeServerDirectory::Create(const std::string& progId) {
  std::lock_guard guard(m_mutex);
  const auto found = m_servers.find(progId);
  if (found == m_servers.end() || found->second.how.createFails)
    return nullptr;
  Entry& entry = found->second;
  ++entry.created;
  if (entry.how.inProcess)
    return in_process_object(entry.server);
  entry.how.running = true;
  return entry.server;
}

int CFakeServerDirectory::created(const std::string& progId) const {
  std::lock_guard guard(m_mutex);
  const auto found = m_servers.find(progId);
  return found == m_servers.end() ? 0 : found->second.created;
}

int CFakeServerDirectory::queries(const std::string& progId) const {
  std::lock_guard guard(m_mutex);
  const auto found = m_servers.find(progId);
  return found == m_servers.end() ? 0 : found->second.queries;
}

} // namespace standins::backend
