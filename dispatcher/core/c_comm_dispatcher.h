#pragma once
// CCommDispatcher: the dispatcher's core. It owns the ten server connections, the registered
// clients with their mappings, the monitors, the incoming queue of frames from the servers
// and the distributor thread that hands those frames to clients and monitors.
//
// Routing: a frame a client sends goes to the connection the client is bound to when one of
// its mappings has the frame's routing identifier as txId; a frame a server delivers goes to
// every client bound to that server with the identifier as rxId (once per client), and in
// both directions a copy goes to every active monitor that watches the identifier.
//
// Every record belongs to the caller (owner) that registered it; the calls of another
// caller find it as if its id were unknown. A caller holds at most MaxRecordsPerOwner
// clients and as many monitors, all callers together MaxRecordsOfAllOwners of each; a
// removed record is deleted at once. Results are true/false
// as the automation methods answer them. One lock guards the lists (see m_lock); each
// client's own lock guards its mappings and binding; lock order: core, client, connection,
// ring.

#include "dispatcher/core/c_disp_records.h"
#include "dispatcher/core/c_frame_ring.h"
#include "dispatcher/core/client_mapping_registry.h"
#include "dispatcher/core/frame.h"
#include "dispatcher/core/record_table.h"
#include "dispatcher/core/routing_index.h"
#include "dispatcher/core/server_connection.h"
#include "dispatcher/core/text_bound.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

namespace dispatcher {

class IEventFactory;

// What the mapping dialog shows of a registered client: a copy taken under the locks.
struct ClientView {
  int32_t id = 0;
  std::string name;
  std::string owner;
  int32_t server_index = 0;
  std::vector<CDispMapping> mappings;
};

// The owner of calls made inside the process.
inline const std::string LocalOwner;

// The mappings one client holds at a time: far more than a client declares (one per device
// it talks to), few enough that a caller's mappings stay small (64 clients of 64 mappings of
// two texts of at most 4 kB: 32 MB at most, the connections' copies not counted).
inline constexpr size_t MaxMappingsPerClient = 64;

class CCommDispatcher final : public IncomingSink {
public:
  CCommDispatcher(IConnectionFactory& connections, IEventFactory& events);
  ~CCommDispatcher() override;
  CCommDispatcher(const CCommDispatcher&) = delete;
  CCommDispatcher& operator=(const CCommDispatcher&) = delete;

  // Whether CreateConnections has the connections check their servers' registrations before
  // it returns, or leaves that to CheckRegistrationsInBackground.
  enum class RegistrationCheck { at_once, by_caller };

  // Makes the ten connections, reads the default server, has each connection check its
  // server's registration (unless told otherwise) and, unless start_distributor is false
  // (tests that distribute by hand), starts the distributor; false when a connection cannot
  // be made.
  bool CreateConnections(bool start_distributor = true, RegistrationCheck check = RegistrationCheck::at_once);
  // The connections check their servers' registrations on a thread of the core's own (a check
  // may wait for the bus) while the caller goes on. The thread holds the lock shared, as the
  // frame paths do; DeleteConnections waits for it.
  void CheckRegistrationsInBackground();
  // Shutdown, in this order: every client is deleted (its mappings withdrawn), then every
  // connection is stopped and deleted and the distributor is woken and joined.
  void DeleteClients();
  void DeleteConnections();

  // Called after each change of the registered clients, monitors or mappings, under the
  // core's lock: it must only post.
  void set_change_notification(std::function<void()> notify) { m_notify = std::move(notify); }
  // Where the core's messages for the person go (the store's error when the default cannot
  // be handed on to every name); called under the core's lock: it must only post, never show
  // a box. Without one the message goes to the error output.
  void set_user_messages(std::function<void(const std::string& text)> post) { m_postMessage = std::move(post); }

  // False for an id already registered, for an owner that holds MaxRecordsPerOwner clients,
  // when MaxRecordsOfAllOwners clients are registered, and for a name longer than
  // MaxHeldNameLength (within_held_name_bound). A name the mapping store cannot keep (too long for it, control
  // characters) registers all the same, bound to the default server; a new name the store
  // refuses to write (its message says why) registers nothing and answers false.
  bool NewClient(int32_t id, const std::string& name, const std::string& owner = LocalOwner);
  bool RemoveClient(int32_t id, const std::string& owner = LocalOwner);
  // False for an unknown id, for a destination or type longer than MaxTextLength and
  // for a client that holds MaxMappingsPerClient mappings.
  bool AddMapping(int32_t id, int32_t txId, int32_t rxId, const std::string& destination, const std::string& commtype,
                  const std::string& owner = LocalOwner);
  bool RemoveMapping(int32_t id, int32_t txId, int32_t rxId, const std::string& owner = LocalOwner);
  bool SetClientEventName(int32_t id, const std::string& eventName, const std::string& owner = LocalOwner);
  bool SendFrame(int32_t id, const Frame& frame, const std::string& owner = LocalOwner);
  bool ReceiveFrame(int32_t id, Frame& frame, const std::string& owner = LocalOwner);

  // False for an id already registered, for an owner that holds MaxRecordsPerOwner monitors,
  // when MaxRecordsOfAllOwners monitors are registered, and for a name longer than
  // MaxHeldNameLength.
  bool NewMonitor(int32_t id, const std::string& name, const std::string& owner = LocalOwner);
  bool RemoveMonitor(int32_t id, const std::string& owner = LocalOwner);
  bool StartMonitoring(int32_t id, int32_t id1, int32_t id2, const std::string& owner = LocalOwner);
  bool StopMonitoring(int32_t id, const std::string& owner = LocalOwner);
  bool SetMonitorEventName(int32_t id, const std::string& eventName, const std::string& owner = LocalOwner);
  bool ReceiveMonitorFrame(int32_t id, Frame& frame, const std::string& owner = LocalOwner);

  // Drops every client and monitor of an owner that has gone (a caller that left the bus).
  void ForgetOwner(const std::string& owner);

  // From the connections' receive threads: queues the entry without the core's lock; a
  // full queue drops it.
  bool PutIncomingFrame(const IncomingEntry& entry) override;
  // From the connections' receive threads: waits while the queue is full (never for the
  // core's lock), until the distributor made room or keep_waiting is cleared.
  bool PutIncomingFrameWhenRoom(const IncomingEntry& entry, const std::atomic<bool>& keep_waiting) override;
  // Distributes every entry waiting in the incoming queue on the calling thread (for a
  // core made without its distributor).
  void DistributePending();

  int32_t ClientCount() const;
  int32_t MonitorCount() const;
  int32_t DefaultServer() const { return m_defaultServer.load(); }
  // The server index a registered client is bound to; -1 for an unknown id.
  int32_t ClientServer(int32_t id, const std::string& owner = LocalOwner) const;
  // Copies of the registered clients, in list order.
  std::vector<ClientView> Clients() const;
  // Calls add_row with every connection in index order, under the core's lock (the mapping
  // dialog's server list: row i is connection i).
  void AddConnectionRows(const std::function<void(IServerConnection&)>& add_row) const;
  // Binds a registered client to another connection and stores that for its name; false, the
  // client left where it was, when the store refuses the write.
  bool MoveClient(int32_t id, int32_t index, const std::string& owner = LocalOwner);
  // Makes index the default for new clients and for every name that is not fixed; a store
  // that cannot list the names goes to the user messages.
  void SetDefaultServer(int32_t index);

  bool DistributorAlive() const { return m_alive.load(); }

  // What the core holds for its callers: the records, the bytes of their frame rings, and
  // the clients' mappings with the bytes of their texts.
  struct Holdings {
    size_t records = 0;
    size_t frame_bytes = 0;
    size_t mappings = 0;
    size_t mapping_text_bytes = 0;
  };
  Holdings Held() const;

private:
  CDispClient* find_client(int32_t id, const std::string& owner) const;
  CDispMonitor* find_monitor(int32_t id, const std::string& owner) const;
  IServerConnection* connection(int32_t index) const;
  bool open_event(CDispRecord& record, const std::string& eventName);
  class WakeList;
  void copy_to_monitors(const uint8_t* frame, uint32_t routing, WakeList& woken);
  // Takes an active monitor's identifiers out of the index of watchers.
  void unwatch(const CDispMonitor& monitor);
  void distribute(const uint8_t* entries, size_t count);
  void distributor_loop();
  void notify_change() const;

  IConnectionFactory& m_connectionFactory;
  IEventFactory& m_events;
  ClientMappingRegistry m_registry;
  std::function<void()> m_notify;
  std::function<void(const std::string&)> m_postMessage;

  void remove_client(const CDispClient* client);

  // Taken exclusively by every operation that changes a list, a record's registration or a
  // monitor's watch, shared by the frame paths (send, receive, distribute), which change
  // only rings and read mappings under the client's own lock.
  mutable std::shared_mutex m_lock;
  std::vector<std::unique_ptr<IServerConnection>> m_connections;
  CRecordTable<CDispClient> m_clients;
  CRecordTable<CDispMonitor> m_monitors;
  // By routing identifier: the clients with a mapping of that rxId, the active monitors that
  // watch it (changed with the records under the lock held exclusively).
  CRoutingIndex<CDispClient> m_receivers;
  CRoutingIndex<CDispMonitor> m_watchers;
  CFrameRing<IncomingEntrySize> m_incoming;
  std::atomic<int32_t> m_defaultServer{0};

  std::thread m_distributor;
  std::thread m_registrationCheck;
  std::atomic<bool> m_run{true};
  std::atomic<bool> m_alive{false};
};

} // namespace dispatcher
