/*
 * Routes frames between registered clients, monitors and server connections, and keeps the tables
 * and indexes that routing relies on. Sent frames go straight to the client's connection, while
 * delivered ones pass through a bounded queue that the distributor thread drains in batches. The
 * routing indexes hold plain pointers to records the tables own, so a record has to leave its
 * index before it is deleted. Changes to lists and bindings hold the core's lock exclusively, and
 * frame traffic holds it shared. CreateConnections comes before traffic; at shutdown the clients
 * go before the connections they are bound to.
 */
#include "dispatcher/core/c_comm_dispatcher.h"

#include "dispatcher/core/named_event.h"

#include <algorithm>
#include <iostream>
#include <sys/resource.h>
#include <unistd.h>

namespace dispatcher {

// Client records

void CDispClient::SetServer(IServerConnection* next, int32_t index) {
  std::lock_guard guard(lock);
  // The old connection has to drop the mappings before the pointer is replaced, since afterwards
  // nothing here refers to it. Either side may be null: a first binding skips this half, and a
  // client being deleted skips the second.
  if (connection)
    for (const CDispMapping& m : mappings)
      connection->RemoveMapping(m.txId, m.rxId);
  connection = next;
  server_index = index;
  if (connection)
    for (const CDispMapping& m : mappings)
      connection->AddMapping(m.destination, m.commtype, m.txId, m.rxId);
}

// Life of the core

CCommDispatcher::CCommDispatcher(IConnectionFactory& connections, IEventFactory& events)
    : m_connectionFactory(connections), m_events(events) {}

// Clients go first because detaching them calls RemoveMapping on their connections, which must
// still exist then.
CCommDispatcher::~CCommDispatcher() {
  DeleteClients();
  DeleteConnections();
}

bool CCommDispatcher::CreateConnections(bool start_distributor, RegistrationCheck check) {
  std::unique_lock guard(m_lock);
  m_defaultServer = m_registry.LoadDefaultServer();
  // Starts at the number already made, so a call after a failure continues instead of making
  // duplicates: if the factory gave nothing at index 3, connections 0 to 2 stay and the next call
  // begins at 3.
  for (int32_t index = int32_t(m_connections.size()); index < ConnectionCount; ++index) {
    std::unique_ptr<IServerConnection> made = m_connectionFactory.make(index, *this);
    if (!made)
      return false;
    m_connections.push_back(std::move(made));
  }
  if (check == RegistrationCheck::at_once)
    for (const auto& c : m_connections)
      c->CheckRegistration();
  // Set before the thread starts, because distributor_loop tests it before its first wait.
  m_run = true;
  // The joinable test keeps a second call from assigning over a running thread, which would end
  // the process.
  if (start_distributor && !m_distributor.joinable())
    m_distributor = std::thread([this] { distributor_loop(); });
  return true;
}

// Shared, as the frame paths: a check changes only the connection's own registration state,
// and the list stays as it is until DeleteConnections, which waits for this thread first.
void CCommDispatcher::CheckRegistrationsInBackground() {
  // A thread that has finished stays joinable until it is joined, so further calls do nothing
  // until DeleteConnections has joined it.
  if (m_registrationCheck.joinable())
    return;
  m_registrationCheck = std::thread([this] {
    std::shared_lock guard(m_lock);
    for (const auto& c : m_connections)
      c->CheckRegistration();
  });
}

void CCommDispatcher::DeleteClients() {
  std::unique_lock guard(m_lock);
  // The index points into the records released below, so it is emptied first. Monitors and their
  // watches are left alone.
  m_receivers.clear();
  for (const auto& client : m_clients.take_all())
    client->SetServer(nullptr, 0);
}

void CCommDispatcher::DeleteConnections() {
  // Joined before the lock is taken: the check needs the lock shared, so waiting for it while
  // holding the lock exclusively could block forever.
  if (m_registrationCheck.joinable())
    m_registrationCheck.join();
  {
    std::unique_lock guard(m_lock);
    for (const auto& c : m_connections)
      c->Stop();
    m_connections.clear();
  }
  // Outside the lock: the distributor may be waiting for it.
  m_run = false;
  // Wakes a distributor asleep on an empty queue; its take then returns 0 and the loop ends. With
  // m_run already false, entries still queued are not handed out.
  m_incoming.abort_waits();
  if (m_distributor.joinable())
    m_distributor.join();
}

void CCommDispatcher::notify_change() const {
  // Callers hold m_lock exclusively and it is not recursive, so the callback must not call back
  // into the core on this thread, not even for ClientCount.
  if (m_notify)
    m_notify();
}

// Look-ups

CDispClient* CCommDispatcher::find_client(int32_t id, const std::string& owner) const {
  // The caller must hold m_lock, shared or exclusive, for as long as it uses the returned pointer.
  // The same holds for find_monitor.
  CDispClient* client = m_clients.find(id);
  return client && client->owner == owner ? client : nullptr;
}

CDispMonitor* CCommDispatcher::find_monitor(int32_t id, const std::string& owner) const {
  CDispMonitor* monitor = m_monitors.find(id);
  return monitor && monitor->owner == owner ? monitor : nullptr;
}

IServerConnection* CCommDispatcher::connection(int32_t index) const {
  // Matches on the index the connection reports, not on its position. Without a match the result
  // is null, which SetServer accepts; such a client stays registered, but SendFrame answers false
  // for it.
  for (const auto& c : m_connections)
    if (c->GetIndex() == index)
      return c.get();
  return nullptr;
}

bool CCommDispatcher::open_event(CDispRecord& record, const std::string& eventName) {
  // The old event goes before the new name is checked, so a refused name leaves the record with no
  // event at all, and StartMonitoring then refuses a monitor. Needs m_lock held exclusively, as
  // distribution signals the event under the shared lock.
  record.event.reset();
  if (event_name_ok(eventName))
    record.event = m_events.open(record.owner, eventName);
  return record.event != nullptr;
}

// Clients

bool CCommDispatcher::NewClient(int32_t id, const std::string& name, const std::string& owner) {
  std::unique_lock guard(m_lock);
  if (!m_clients.can_add(id, owner) || !within_held_name_bound(name))
    return false;
  const bool storable = ClientMappingRegistry::StorableName(name);
  // Zero is treated as no server chosen for this name. With default 3, a name that loads 0 is
  // bound to 3 and 3 is saved for it; a name that loads 5 is bound to 5 and nothing is written.
  int32_t index = storable ? m_registry.LoadClientServer(name) : 0;
  if (index == 0) {
    // A name the store cannot take still registers: the client follows the default. A store
    // that refuses the write refuses the client, so it knows its name is not kept.
    index = m_defaultServer;
    if (storable && m_registry.SaveClientServer(name, index) == ClientMappingRegistry::Saved::Failed)
      return false;
  }
  // Added only after the store has accepted the name, so a refusal leaves no record to undo. The
  // new client has no mappings yet, so SetServer just records the binding.
  CDispClient& client = m_clients.add(std::make_unique<CDispClient>(id, name, owner));
  client.SetServer(connection(index), index);
  notify_change();
  return true;
}

bool CCommDispatcher::RemoveClient(int32_t id, const std::string& owner) {
  std::unique_lock guard(m_lock);
  CDispClient* client = find_client(id, owner);
  if (!client)
    return false;
  remove_client(client);
  notify_change();
  return true;
}

// A removed client is bound to no server first, so its mappings leave its connection; then
// it is deleted with its ring and event (nobody else holds it: the frame paths take the
// core's lock shared, and this runs under it exclusively).
void CCommDispatcher::remove_client(const CDispClient* client) {
  // The index entries go while the mappings can still be read, because they are the only list of
  // the identifiers this client is filed under.
  for (const CDispMapping& m : client->mappings)
    m_receivers.remove(uint32_t(m.rxId), client);
  m_clients.take(client)->SetServer(nullptr, 0);
}

bool CCommDispatcher::AddMapping(int32_t id, int32_t txId, int32_t rxId, const std::string& destination,
                                 const std::string& commtype, const std::string& owner) {
  if (!within_text_bound(destination) || !within_text_bound(commtype))
    return false;
  std::unique_lock guard(m_lock);
  CDispClient* client = find_client(id, owner);
  if (!client)
    return false;
  {
    std::lock_guard clientGuard(client->lock);
    // With a limit of 64, the 64th mapping is accepted and the 65th refused before the list, index
    // or connection has changed.
    if (client->mappings.size() >= MaxMappingsPerClient)
      return false;
    client->mappings.push_back({destination, commtype, txId, rxId});
    // Identifiers arrive signed but are looked up as the unsigned value read from a frame, so the
    // key is cast: an rxId of -1 is filed under 0xFFFFFFFF. Removal has to use the same cast.
    m_receivers.add(uint32_t(rxId), client);
    if (client->connection)
      client->connection->AddMapping(destination, commtype, txId, rxId);
  }
  notify_change();
  return true;
}

bool CCommDispatcher::RemoveMapping(int32_t id, int32_t txId, int32_t rxId, const std::string& owner) {
  std::unique_lock guard(m_lock);
  CDispClient* client = find_client(id, owner);
  if (!client)
    return false;
  {
    std::lock_guard clientGuard(client->lock);
    auto it = std::find_if(client->mappings.begin(), client->mappings.end(),
                           [&](const CDispMapping& m) { return m.txId == txId && m.rxId == rxId; });
    // A pair that is not mapped is no error: nothing is removed and the answer is still true. Of
    // several identical mappings only the first goes.
    if (it != client->mappings.end()) {
      if (client->connection)
        client->connection->RemoveMapping(txId, rxId);
      client->mappings.erase(it);
      // The index holds clients, not mappings, so the entry stays while another mapping needs it.
      // With (1, 7) and (2, 7), removing the first keeps the client under 7, and removing the
      // second takes it out.
      if (std::none_of(client->mappings.begin(), client->mappings.end(),
                       [&](const CDispMapping& m) { return m.rxId == rxId; }))
        m_receivers.remove(uint32_t(rxId), client);
    }
  }
  notify_change();
  return true;
}

bool CCommDispatcher::SetClientEventName(int32_t id, const std::string& eventName, const std::string& owner) {
  std::unique_lock guard(m_lock);
  CDispClient* client = find_client(id, owner);
  return client && open_event(*client, eventName);
}

// The records that were given frames in one batch: each is woken once, after the batch, so
// a client that is busy taking its frames is not woken for every one of them.
class CCommDispatcher::WakeList {
public:
  // A full ring refuses the frame, which is then lost for this record and does not list it for
  // waking. Three frames accepted by one client in a batch leave one entry, so one signal.
  void deliver(CDispRecord& record, const uint8_t* frame) {
    if (record.ring.put(frame) && std::find(m_records.begin(), m_records.end(), &record) == m_records.end())
      m_records.push_back(&record);
  }
  // Must run while the caller still holds m_lock, since the list keeps plain pointers to records
  // that could otherwise be deleted.
  void wake_all() {
    for (CDispRecord* record : m_records)
      record->wake();
  }

private:
  std::vector<CDispRecord*> m_records;
};

bool CCommDispatcher::SendFrame(int32_t id, const Frame& frame, const std::string& owner) {
  std::shared_lock guard(m_lock);
  const uint32_t routing = routing_id(frame);
  bool sent = false;
  if (CDispClient* client = find_client(id, owner)) {
    std::lock_guard clientGuard(client->lock);
    const bool mapped = std::any_of(client->mappings.begin(), client->mappings.end(),
                                    [&](const CDispMapping& m) { return same_id(routing, m.txId); });
    // The connection is offered the frame only when a mapping has its identifier as txId;
    // otherwise the answer is false.
    sent = mapped && client->connection && client->connection->PutFrame(frame);
  }
  // The copies do not depend on whether the frame was sent; the return value reports the
  // connection's answer alone.
  WakeList woken;
  copy_to_monitors(frame.data(), routing, woken);
  woken.wake_all();
  return sent;
}

bool CCommDispatcher::ReceiveFrame(int32_t id, Frame& frame, const std::string& owner) {
  std::shared_lock guard(m_lock);
  CDispClient* client = find_client(id, owner);
  // False covers both an unknown id and an empty ring; the caller cannot tell them apart here.
  return client && client->ring.take(frame.data());
}

int32_t CCommDispatcher::ClientServer(int32_t id, const std::string& owner) const {
  std::shared_lock guard(m_lock);
  const CDispClient* client = find_client(id, owner);
  return client ? client->server_index : -1;
}

bool CCommDispatcher::MoveClient(int32_t id, int32_t index, const std::string& owner) {
  std::unique_lock guard(m_lock);
  CDispClient* client = find_client(id, owner);
  // The limit is the number of connections made so far, so before CreateConnections every index is
  // refused.
  if (!client || index < 0 || index >= int32_t(m_connections.size()))
    return false;
  // Stored before rebinding, so that a refused write leaves the client where it was.
  if (m_registry.SaveClientServer(client->name, index) == ClientMappingRegistry::Saved::Failed)
    return false;
  client->SetServer(connection(index), index);
  return true;
}

void CCommDispatcher::SetDefaultServer(int32_t index) {
  std::unique_lock guard(m_lock);
  if (index < 0 || index >= ConnectionCount)
    return;
  // Takes effect in memory even if the store then reports a failure. Clients already registered
  // keep their present connection, as nothing here rebinds them.
  m_defaultServer = index;
  if (const std::optional<std::string> failure = m_registry.SetDefaultServer(index)) {
    if (m_postMessage)
      m_postMessage(*failure);
    else
      std::cerr << *failure << std::endl;
  }
}

// Monitors

bool CCommDispatcher::NewMonitor(int32_t id, const std::string& name, const std::string& owner) {
  std::unique_lock guard(m_lock);
  if (!m_monitors.can_add(id, owner) || !within_held_name_bound(name))
    return false;
  // A new monitor is inactive and in no index, so it gets no frames until it has an event and
  // StartMonitoring is called.
  m_monitors.add(std::make_unique<CDispMonitor>(id, name, owner));
  notify_change();
  return true;
}

bool CCommDispatcher::RemoveMonitor(int32_t id, const std::string& owner) {
  std::unique_lock guard(m_lock);
  CDispMonitor* monitor = find_monitor(id, owner);
  if (!monitor)
    return false;
  unwatch(*monitor);
  m_monitors.take(monitor);
  notify_change();
  return true;
}

bool CCommDispatcher::StartMonitoring(int32_t id, int32_t id1, int32_t id2, const std::string& owner) {
  std::unique_lock guard(m_lock);
  CDispMonitor* monitor = find_monitor(id, owner);
  if (!monitor || !monitor->event)
    return false;
  // Has to run while id1 and id2 still hold the old values: going from 1 and 2 to 3 and 4 without
  // it would leave the monitor filed under 1 and 2.
  unwatch(*monitor);
  monitor->id1 = id1;
  monitor->id2 = id2;
  monitor->active = true;
  m_watchers.add(uint32_t(id1), monitor);
  m_watchers.add(uint32_t(id2), monitor);
  return true;
}

bool CCommDispatcher::StopMonitoring(int32_t id, const std::string& owner) {
  std::unique_lock guard(m_lock);
  CDispMonitor* monitor = find_monitor(id, owner);
  if (!monitor)
    return false;
  // Comes before active is cleared, because unwatch does nothing for an inactive monitor. Frames
  // already in the ring can still be taken afterwards.
  unwatch(*monitor);
  monitor->active = false;
  return true;
}

bool CCommDispatcher::SetMonitorEventName(int32_t id, const std::string& eventName, const std::string& owner) {
  std::unique_lock guard(m_lock);
  CDispMonitor* monitor = find_monitor(id, owner);
  return monitor && open_event(*monitor, eventName);
}

bool CCommDispatcher::ReceiveMonitorFrame(int32_t id, Frame& frame, const std::string& owner) {
  std::shared_lock guard(m_lock);
  CDispMonitor* monitor = find_monitor(id, owner);
  return monitor && monitor->ring.take(frame.data());
}

void CCommDispatcher::ForgetOwner(const std::string& owner) {
  std::unique_lock guard(m_lock);
  for (const CDispClient* client : m_clients.owned_by(owner))
    remove_client(client);
  // Each monitor leaves the index of watchers before its record is released, as in RemoveMonitor.
  // Listeners are told once, after all the removals.
  for (CDispMonitor* monitor : m_monitors.owned_by(owner)) {
    unwatch(*monitor);
    m_monitors.take(monitor);
  }
  notify_change();
}

int32_t CCommDispatcher::ClientCount() const {
  std::shared_lock guard(m_lock);
  return int32_t(m_clients.size());
}

int32_t CCommDispatcher::MonitorCount() const {
  std::shared_lock guard(m_lock);
  return int32_t(m_monitors.size());
}

std::vector<ClientView> CCommDispatcher::Clients() const {
  std::shared_lock guard(m_lock);
  std::vector<ClientView> views;
  for (const auto& client : m_clients) {
    std::lock_guard client_guard(client->lock);
    views.push_back({client->id, client->name, client->owner, client->server_index,
                     {client->mappings.begin(), client->mappings.end()}});
  }
  return views;
}

void CCommDispatcher::AddConnectionRows(const std::function<void(IServerConnection&)>& add_row) const {
  // The lock stays held during the callbacks, so add_row must not call anything that takes it
  // exclusively, such as MoveClient.
  std::shared_lock guard(m_lock);
  for (const auto& c : m_connections)
    add_row(*c);
}

CCommDispatcher::Holdings CCommDispatcher::Held() const {
  std::shared_lock guard(m_lock);
  Holdings held;
  const auto count = [&held](const auto& table) {
    for (const auto& record : table) {
      ++held.records;
      // Zero for a record that has never been sent a frame; after its first put a ring counts all
      // 21 slots, however few are filled.
      held.frame_bytes += record->ring.storage_bytes();
    }
  };
  count(m_clients);
  count(m_monitors);
  for (const auto& client : m_clients) {
    std::lock_guard clientGuard(client->lock);
    held.mappings += client->mappings.size();
    for (const CDispMapping& m : client->mappings)
      held.mapping_text_bytes += m.destination.size() + m.commtype.size();
  }
  return held;
}

// Distribution

bool CCommDispatcher::PutIncomingFrame(const IncomingEntry& entry) { return m_incoming.put(entry.data()); }

// Takes no core lock, so a receive thread is not held up here while DeleteConnections keeps that
// lock during Stop.
bool CCommDispatcher::PutIncomingFrameWhenRoom(const IncomingEntry& entry, const std::atomic<bool>& keep_waiting) {
  return m_incoming.put_when_room(entry.data(), keep_waiting);
}

void CCommDispatcher::unwatch(const CDispMonitor& monitor) {
  if (!monitor.active)
    return;
  m_watchers.remove(uint32_t(monitor.id1), &monitor);
  m_watchers.remove(uint32_t(monitor.id2), &monitor);
}

void CCommDispatcher::copy_to_monitors(const uint8_t* frame, uint32_t routing, WakeList& woken) {
  // The index lists active monitors only, so no further test is needed. The caller holds m_lock,
  // which keeps the list and its monitors in place.
  if (const auto* watchers = m_watchers.find(routing))
    for (CDispMonitor* monitor : *watchers)
      woken.deliver(*monitor, frame);
}

void CCommDispatcher::distribute(const uint8_t* entries, size_t count) {
  // Held for the whole batch and the wake-ups, so no client or monitor can vanish between getting
  // a frame and being signalled.
  std::shared_lock guard(m_lock);
  WakeList woken;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = entries + i * IncomingEntrySize;
    // An entry is the server index in four little-endian bytes, then the frame, whose own first
    // four bytes are the routing identifier: 01 02 00 00 reads as 513. Receivers are filed by
    // identifier alone, so the server is compared as well: with clients on servers 1 and 3 sharing
    // an rxId, an entry from 3 reaches only the second.
    const uint32_t server = read_u32le(entry);
    const uint8_t* frame = entry + 4;
    const uint32_t routing = read_u32le(frame);
    // The clients' bindings change only under the lock held exclusively.
    if (const auto* receivers = m_receivers.find(routing))
      for (CDispClient* client : *receivers)
        if (uint32_t(client->server_index) == server)
          woken.deliver(*client, frame);
    // Monitors are not bound to a server, so they get the frame whichever connection delivered it.
    copy_to_monitors(frame, routing, woken);
  }
  woken.wake_all();
}

void CCommDispatcher::DistributePending() {
  std::vector<uint8_t> entries(RingCapacity * IncomingEntrySize);
  // Runs until a take finds the queue empty, so entries that arrive during the work are handled
  // too.
  while (const size_t count = m_incoming.take_up_to(entries.data(), RingCapacity))
    distribute(entries.data(), count);
}

void CCommDispatcher::distributor_loop() {
  // Below normal: one step of niceness for this thread alone (best effort).
  setpriority(PRIO_PROCESS, pid_t(gettid()), getpriority(PRIO_PROCESS, pid_t(gettid())) + 1);
  m_alive = true;
  // Room for a full queue, allocated once and reused for every batch.
  std::vector<uint8_t> entries(RingCapacity * IncomingEntrySize);
  while (m_run) {
    const size_t count = m_incoming.take_blocking(entries.data(), RingCapacity);
    // Zero comes only from aborted waits. The second test covers entries taken just as shutdown
    // began: they are discarded.
    if (count == 0 || !m_run)
      break;
    distribute(entries.data(), count);
  }
  m_alive = false;
}

} // namespace dispatcher
