/*
 * Carries mapping changes and frames to the back-end servers. Counted connections change their
 * list at once under m_deferMutex and queue the server call; the queued job takes m_lock and asks
 * by change number whether a restart has already told the server. The loopback connection queues
 * its adds without a list, and the serial base one calls its server directly in the caller's
 * thread. Where both locks are needed, m_lock comes first, so code holding m_deferMutex must not
 * wait for m_lock. The factory picks the class by index, which must agree with the row in the
 * traits table.
 */
#include "dispatcher/servers/backend_connections.h"

#include "dispatcher/core/dispatcher_text_ids.h"
#include "dispatcher/servers/server_layouts.h"

#include <algorithm>
#include <array>

namespace dispatcher::servers {
namespace {

constexpr unsigned list_text(unsigned offset) { return text::ServerListFirst + offset; }

// In index order. The CAN row shows the stored registration flag; CAN, TCP/IP and Trelm hold the lock through the server's AddMapping, the others
// release it after updating their list.
const std::array<ConnectionTraits, ConnectionCount> Traits{{
    {"", list_text(1), 0, 0, nullptr, false, false, false, false},
    {"ZOV_CanServer.Application", list_text(0), 1, 2, &Layout1, false, true, false, true},
    {"ZOV_SocketServer.Application", list_text(2), 3, 4, &Layout2},
    {"ZOV_SerialServer.Application", list_text(3), 5, 6, &Layout2, true},
    {"ZOV_ModemServer.Application", list_text(4), 7, 8, &Layout2, true},
    {"ZOV_Serial_KUV.Application", list_text(5), 9, 10, &Layout2, true},
    {"ZOV_Trelm_Serial.Application", list_text(6), 11, 12, &Layout3, false, true, true},
    {"ZOV_LoopBack.Application", list_text(7), 13, 14, &Layout3, false, false, false, true},
    {"ZOV_SerialBaseServer.Application", list_text(8), 15, 16, &Layout3},
    {"ZOV_SerialToTcpIpServer.Application", list_text(9), 17, 18, &Layout2, true},
}};

} // namespace

// An index outside the table throws; a negative one becomes a huge size_t and throws too.
const ConnectionTraits& connection_traits(int32_t index) { return Traits.at(size_t(index)); }

// Counted connections

CCountedServerConnection::CCountedServerConnection(int32_t index, const ConnectionTraits& traits,
                                                   const ConnectionEnvironment& environment)
    : CServerConnection(index, traits, environment) {}

// The caller holds m_deferMutex, also for as long as it uses the iterator. Only the two ids are
// compared, not destination or type.
std::list<CServerMapping>::iterator CCountedServerConnection::find(int32_t txId, int32_t rxId) {
  return std::find_if(m_mappings.begin(), m_mappings.end(),
                      [&](const CServerMapping& m) { return m.txId == txId && m.rxId == rxId; });
}

std::vector<CServerMapping> CCountedServerConnection::mappings() {
  std::lock_guard guard(m_deferMutex);
  return {m_mappings.begin(), m_mappings.end()};
}

bool CCountedServerConnection::lose_server() {
  // While this is set, told_by_restart() answers true, so queued adds and removes call nothing,
  // and the next AddMapping() queues a restart unless one is waiting.
  m_serverLost = true;
  return true;
}

// If a restart copied the list at change 5, jobs numbered 4 and 5 are covered by it, and job 6
// still has to call the server.
bool CCountedServerConnection::told_by_restart(uint64_t change) {
  std::lock_guard held(m_deferMutex);
  return change <= m_restartedAt || m_serverLost;
}

void CCountedServerConnection::AddMapping(const std::string& destination, const std::string& commtype, int32_t txId,
                                          int32_t rxId) {
  std::unique_lock held(m_deferMutex);
  if (auto entry = find(txId, rxId); entry != m_mappings.end())
    ++entry->count;
  else
    m_mappings.push_back({commtype, destination, txId, rxId, 1});
  m_hasMappings = true;
  // Stays set until the queued job has run; restart_server() clears it too, because an add that
  // queues a restart queues no add_on_server().
  m_workerDue = true;
  // Numbered under the same lock as the list change, so a restart that copies both together knows
  // exactly which changes its copy holds.
  const uint64_t change = ++m_lastChange;
  // At most one restart waits in the queue. An add that comes meanwhile queues an ordinary job,
  // which calls nothing if the restart has run first: its change is covered, or the server is
  // still lost.
  if (m_serverLost && !m_restartQueued) {
    m_restartQueued = true;
    Defer(held, [this] { restart_server(); });
    return;
  }
  // The strings are captured by value, since the job can outlive the caller's references.
  Defer(held, [=, this] { add_on_server(change, destination, commtype, txId, rxId); });
}

// A change the server heard of through a restart, or one while it is lost (the next restart
// tells it), calls nothing.
void CCountedServerConnection::add_on_server(uint64_t change, const std::string& destination,
                                             const std::string& commtype, int32_t txId, int32_t rxId) {
  std::unique_lock<CConnectionLock> guard(m_lock);
  // Asked with m_lock held, which restart_server() keeps for its whole run, so the answer cannot
  // fall in the middle of a restart.
  if (!told_by_restart(change)) {
    if (m_traits.releasesLockBeforeServerAdd)
      guard.unlock();
    guarded_server_calls(m_env.messages, GetProgID(), [&] {
      if (Start() && Connect(m_mainDriver))
        call_server(m_mainDriver, m_traits.layout->AddMapping,
                    add_mapping_arguments(*m_traits.layout, destination, commtype, txId, rxId));
    });
  }
  m_workerDue = false;
}

void CCountedServerConnection::RemoveMapping(int32_t txId, int32_t rxId) {
  std::unique_lock held(m_deferMutex);
  const auto entry = find(txId, rxId);
  // The count goes down as part of the test: after two adds of one pair, the first remove leaves 1
  // and returns, and the second erases the entry and queues the server call.
  if (entry == m_mappings.end() || --entry->count > 0)
    return;
  m_mappings.erase(entry);
  m_hasMappings = !m_mappings.empty();
  const uint64_t change = ++m_lastChange;
  Defer(held, [=, this] { remove_on_server(change, txId, rxId); });
}

// The connection stops when the list is empty and nothing else waits on the starter; a lost
// server is forgotten then (the next mapping starts the connection afresh).
void CCountedServerConnection::remove_on_server(uint64_t change, int32_t txId, int32_t rxId) {
  std::lock_guard guard(m_lock);
  // A change already covered skips the call but still goes on to the stop test below, so a lost
  // server with an empty list is let go as well.
  if (!told_by_restart(change) && !tell_server_removed(txId, rxId))
    return;
  {
    // A mapping added since the remove, or a job still queued, keeps the connection up. An add
    // that comes after this test has its job wait for m_lock, and that job starts the connection
    // again.
    std::unique_lock held(m_deferMutex);
    if (!m_mappings.empty() || !DeferredQueueEmpty(held))
      return;
  }
  Stop();
  m_mainDriver.release();
  m_sendDriver.reset();
  server_back();
}

// False when the connection must not stop: the server's call failed, or (CAN, Trelm) the
// main driver could not connect.
bool CCountedServerConnection::tell_server_removed(int32_t txId, int32_t rxId) {
  bool connected = true;
  const bool ran = guarded_server_calls(m_env.messages, GetProgID(), [&] {
    if (m_traits.removeConnectsWithoutStart)
      connected = Connect(m_mainDriver);
    else
      connected = Start() && Connect(m_mainDriver);
    if (connected)
      call_server(m_mainDriver, m_traits.layout->RemMapping, {long_argument(txId), long_argument(rxId)});
  });
  // After a failed Start() the answer is still true, so the connection can stop; where the remove
  // connects without Start(), a failed connect gives false and it stays up.
  return ran && (connected || !m_traits.removeConnectsWithoutStart);
}

// The receive thread of the lost login ends; a new one logs in (starting the server through
// its activation when it does not run), and the list as it stands now is told, each entry as
// often as it was counted. Until all of that went through, the server stays lost.
void CCountedServerConnection::restart_server() {
  std::lock_guard guard(m_lock);
  std::vector<CServerMapping> list;
  uint64_t change = 0;
  {
    std::lock_guard held(m_deferMutex);
    // Cleared in the same step as the copy: an earlier add is in the list, and a later one, while
    // the server still counts as lost, queues another restart.
    m_restartQueued = false;
    list.assign(m_mappings.begin(), m_mappings.end());
    change = m_lastChange;
  }
  EndReceiveThread();
  m_mainDriver.release();
  m_sendDriver.reset();
  bool told = false;
  m_workerDue = false; // the worker runs (it waits for the server's return)
  guarded_server_calls(m_env.messages, GetProgID(), [&] {
    if (!Start() || !Connect(m_mainDriver))
      return;
    for (const CServerMapping& m : list)
      for (int32_t i = 0; i < m.count; ++i)
        call_server(m_mainDriver, m_traits.layout->AddMapping,
                    add_mapping_arguments(*m_traits.layout, m.destination, m.commtype, m.txId, m.rxId));
    // Reached only if start and connect succeeded and no call threw, so it stands for the whole
    // list.
    told = true;
  });
  if (!told)
    return;
  {
    std::lock_guard held(m_deferMutex);
    // This is the number copied with the list, not the latest one: if it was 7, a remove numbered
    // 8 that came during the calls is not taken as told.
    m_restartedAt = change;
  }
  server_back();
}

SendOutcome CCountedServerConnection::SendFrame(const Frame& frame) {
  if (m_traits.startsBeforeSend && !Start())
    return unreachable();
  return SendThroughSendDriver(frame, m_traits.layout->SendFrame);
}

// No server

CNoServerConnection::CNoServerConnection(const ConnectionEnvironment& environment)
    : CFrameQueueThread(0, connection_traits(0), environment) {}

// Loopback

CLoopBackConnection::CLoopBackConnection(const ConnectionEnvironment& environment)
    : CFrameQueueThread(7, connection_traits(7), environment) {}

// No list or count is kept here: adding one pair twice queues two server calls.
void CLoopBackConnection::AddMapping(const std::string& destination, const std::string& commtype, int32_t txId,
                                     int32_t rxId) {
  std::unique_lock held(m_deferMutex);
  Defer(held, [=, this] { add_on_server(destination, commtype, txId, rxId); });
}

void CLoopBackConnection::add_on_server(const std::string& destination, const std::string& commtype, int32_t txId,
                                        int32_t rxId) {
  std::lock_guard guard(m_lock);
  guarded_server_calls(m_env.messages, GetProgID(), [&] {
    if (ConnectLoopback())
      call_server(m_mainDriver, Layout3.AddMapping, add_mapping_arguments(Layout3, destination, commtype, txId, rxId));
  });
}

bool CLoopBackConnection::ConnectLoopback() {
  if (!CheckRegistration())
    return false;
  if (AttachRunningServer(m_mainDriver))
    return true;
  // A driver that still holds an object after a failed attach gives up here; only an empty one
  // goes on to start a server and wait for it.
  if (m_mainDriver.holds())
    return false;
  return StartServerAndAwait(m_mainDriver, LoopbackConnectPolls, LoopbackConnectPoll, ConnectSettle);
}

// Serial base (in process)

CSerialBaseConnection::CSerialBaseConnection(const ConnectionEnvironment& environment)
    : CServerConnection(8, connection_traits(8), environment) {}

// Stops while this class's part of the object still exists; from the base destructor, virtual
// calls would no longer reach the Connect() and ReceiveLoop() defined here.
CSerialBaseConnection::~CSerialBaseConnection() { Stop(); }

bool CSerialBaseConnection::Connect(CAutomationDriver& driver) {
  // A driver that holds an object keeps it, so repeated calls create no second one. The receive
  // loop passes a driver of its own and so gets its own object.
  if (driver.holds())
    return true;
  if (!CheckRegistration())
    return false;
  std::shared_ptr<IServerObject> created = m_env.directory.Create(GetProgID());
  driver.attach(created);
  return created != nullptr;
}

void CSerialBaseConnection::AddMapping(const std::string& destination, const std::string& commtype, int32_t txId,
                                       int32_t rxId) {
  // The lock is held through the server call, and the mapping is not stored, so an add that fails
  // here is not repeated later.
  std::lock_guard guard(m_lock);
  guarded_server_calls(m_env.messages, GetProgID(), [&] {
    if (Start() && Connect(m_mainDriver))
      call_server(m_mainDriver, Layout3.AddMapping, add_mapping_arguments(Layout3, destination, commtype, txId, rxId));
  });
}

void CSerialBaseConnection::RemoveMapping(int32_t txId, int32_t rxId) {
  std::lock_guard guard(m_lock);
  guarded_server_calls(m_env.messages, GetProgID(), [&] {
    if (!Start() || !Connect(m_mainDriver))
      return;
    call_server(m_mainDriver, Layout3.RemMapping, {long_argument(txId), long_argument(rxId)});
    // Both drivers are let go after each remove that gets this far, not just the last one; the
    // next add or remove connects again.
    m_mainDriver.release();
    m_sendDriver.reset();
  });
}

SendOutcome CSerialBaseConnection::SendFrame(const Frame& frame) {
  // A failed start answers done here, where the counted connections answer through unreachable().
  return Start() ? SendThroughSendDriver(frame, Layout3.SendFrame) : SendOutcome::done;
}

void CSerialBaseConnection::ReceiveLoop() {
  if (m_env.clientName.empty()) {
    m_env.messages.PostMissingClientName();
    return;
  }
  CAutomationDriver receiver;
  if (!Connect(receiver))
    return;
  // Login comes first, then the event name, and only then are frames fetched. A refused login is
  // reported and skips both.
  if (call_server(receiver, Layout3.NewClient, {text_argument(m_env.clientName)})) {
    m_loggedIn = true;
    call_server(receiver, Layout3.SetEventName, {text_argument(event_name())});
    FetchFrames(receiver, Layout3);
  } else {
    m_env.messages.PostServerProblem(ServerProblem::LoginRefused, GetProgID(), {});
  }
  // Runs after a refused login too, but not after the early returns above, where no server object
  // was reached.
  call_server(receiver, Layout3.RemClient);
  m_loggedIn = false;
}

// The factory

std::unique_ptr<IServerConnection> CServerConnectionFactory::make(int32_t index, IncomingSink& sink) {
  // Filled by position, so the order here must match the fields of ConnectionEnvironment.
  const ConnectionEnvironment environment{m_directory, m_clock, m_messages, m_events, sink, m_clientName};
  switch (index) {
  case 0:
    return std::make_unique<CNoServerConnection>(environment);
  case 1:
    return std::make_unique<CCanServerConnection>(environment);
  case 2:
    return std::make_unique<CSocketServerConnection>(environment);
  case 3:
    return std::make_unique<CSerialServerConnection>(environment);
  case 4:
    return std::make_unique<CModemServerConnection>(environment);
  case 5:
    return std::make_unique<CSerialKuvConnection>(environment);
  case 6:
    return std::make_unique<CTrelmSerialConnection>(environment);
  case 7:
    return std::make_unique<CLoopBackConnection>(environment);
  case 8:
    return std::make_unique<CSerialBaseConnection>(environment);
  case 9:
    return std::make_unique<CSerialToTcpIpConnection>(environment);
  // An index without a connection, such as 10, gives null here, while connection_traits() would
  // throw for it.
  default:
    return nullptr;
  }
}

} // namespace dispatcher::servers
