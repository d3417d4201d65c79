/*
 * Answers the back-end calls of logged-in processes from one map of clients under one mutex.
 * Invoke turns the dispatch identifier into a method name by layout, lets before_call look at the
 * call, checks the argument kinds and passes it to handle. A sent or injected frame becomes a
 * finished variant in its client's queue, the client's event is signalled, and ReceiveFrame hands
 * out one variant per call, oldest first. NewClient has to come first, as the other methods answer
 * false for an unknown process id.
 */
#include "dispatcher/servers/plain_backend_server.h"

#include "dispatcher/servers/connection_environment.h"

#include <algorithm>

namespace dispatcher::servers {
namespace {

// Method names by dispatch identifier 1..7, per layout.
constexpr const char* Layout12Methods[] = {"NewClient", "RemClient",    "AddMapping",  "RemMapping",
                                           "SetEventName", "SendFrame", "ReceiveFrame"};
// The order matters: identifier 4 is SendFrame here but RemMapping in the table above.
constexpr const char* Layout3Methods[] = {"NewClient", "RemClient",   "SetEventName", "SendFrame",
                                          "ReceiveFrame", "AddMapping", "RemMapping"};

// Whether the arguments have the kinds of signature: i long, s text, v variant.
bool typed(const ServerArguments& arguments, std::string_view signature) {
  if (arguments.size() != signature.size())
    return false;
  for (size_t i = 0; i < signature.size(); ++i) {
    const AutomationArgument::Kind want = signature[i] == 'i'   ? AutomationArgument::Kind::number
                                          : signature[i] == 's' ? AutomationArgument::Kind::text
                                                                : AutomationArgument::Kind::variant;
    if (arguments[i].kind != want)
      return false;
  }
  return true;
}

// Signatures include the leading process id, so layout 1's "iiiss" is process id, txId, rxId,
// commtype, destination. An unknown name would get "is" too, which is why Invoke tests for an
// empty name first.
const char* signature_of(const std::string& method, int layout) {
  if (method == "AddMapping")
    return layout == 1 ? "iiiss" : layout == 2 ? "issii" : "isii";
  if (method == "RemClient")
    return "i";
  if (method == "RemMapping")
    return "iii";
  if (method == "SendFrame" || method == "ReceiveFrame")
    return "iv";
  return "is"; // NewClient, SetEventName
}

// An object of an in-process server: its own identity, the shared server behind it.
class InProcessObject final : public IServerObject {
public:
  explicit InProcessObject(std::shared_ptr<IServerObject> server) : m_server(std::move(server)) {}
  bool Invoke(int32_t dispid, ServerArguments& arguments) override { return m_server->Invoke(dispid, arguments); }

private:
  std::shared_ptr<IServerObject> m_server;
};

} // namespace

std::shared_ptr<IServerObject> in_process_object(
    std::shared_ptr<IServerObject> server) {
  return std::make_shared<InProcessObject>(std::move(server));
}

// The returned function keeps a reference, so events must outlive the server that holds it. The
// process id is ignored: the name alone finds the event.
EventSignal in_process_events(CLocalEvents& events) {
  return [&events](int32_t, const std::string& name) { events.event(ServerEventOwner, name)->set(); };
}

CPlainBackendServer::CPlainBackendServer(int layout, EventSignal signal, FrameMode mode)
    : m_layout(layout), m_signal(std::move(signal)), m_mode(mode) {}

std::string CPlainBackendServer::method_name(int32_t dispid) const {
  // Guards the table index: identifiers 1 to 7 become 0 to 6, anything else an empty name.
  if (dispid < 1 || dispid > 7)
    return {};
  return (m_layout == 3 ? Layout3Methods : Layout12Methods)[dispid - 1];
}

bool CPlainBackendServer::Invoke(int32_t dispid, ServerArguments& arguments) {
  std::unique_lock guard(m_mutex);
  const std::string method = method_name(dispid);
  // Runs before the checks, so a derived server also sees calls that are then rejected.
  before_call(method, dispid, arguments, guard);
  if (method.empty() || !typed(arguments, signature_of(method, m_layout)))
    throw ServerCallFailed("no such member or wrong arguments");
  return handle(method, arguments, guard);
}

void CPlainBackendServer::before_call(const std::string&, int32_t, const ServerArguments&,
                                      std::unique_lock<std::mutex>&) {}

void CPlainBackendServer::on_sent(const Frame&, std::unique_lock<std::mutex>&) {}

AutomationVariant CPlainBackendServer::answer_for(const Frame& frame) const {
  AutomationVariant answer;
  answer.type = VtArray;
  answer.dimensions = 1;
  answer.bytes.assign(frame.begin(), frame.end());
  return answer;
}

bool CPlainBackendServer::handle(const std::string& method, ServerArguments& arguments,
                                 std::unique_lock<std::mutex>& guard) {
  // Safe to index, because every signature starts with "i" and typed has checked the length.
  const int32_t pid = arguments[0].number;
  if (method == "NewClient") {
    if (!accepts_login())
      return false;
    // A repeated login starts afresh: the event name, waiting frames and mappings of the earlier
    // one are gone.
    m_clients[pid] = Client{};
    return true;
  }
  const auto found = m_clients.find(pid);
  if (found == m_clients.end())
    return false;
  Client& client = found->second;
  if (method == "RemClient") {
    m_clients.erase(found);
    return true;
  }
  if (method == "SetEventName") {
    client.event = arguments[1].text;
    // Frames may have been queued before the event had a name, when nothing could be signalled;
    // without this they would lie unannounced until the next frame.
    if (!client.waiting.empty())
      m_signal(pid, client.event);
    return true;
  }
  if (method == "AddMapping")
    return add_mapping(client, arguments);
  if (method == "RemMapping") {
    const auto pair = std::make_pair(arguments[1].number, arguments[2].number);
    // Removes one equal pair only; a mapping added twice needs two RemMapping calls.
    const auto it = std::find(client.mappings.begin(), client.mappings.end(), pair);
    if (it == client.mappings.end())
      return false;
    client.mappings.erase(it);
    return true;
  }
  if (method == "SendFrame")
    return send_frame(arguments, guard);
  return receive_frame(client, arguments);
}

bool CPlainBackendServer::add_mapping(Client& client, const ServerArguments& arguments) {
  // txId and rxId by the layout's order.
  const size_t tx = m_layout == 1 ? 1 : m_layout == 2 ? 3 : 2;
  client.mappings.emplace_back(arguments[tx].number, arguments[tx + 1].number);
  return true;
}

// Takes no Client from handle: on_sent receives the guard and may release the lock, after which a
// reference into the map could dangle. Hence the second lookup by process id.
bool CPlainBackendServer::send_frame(const ServerArguments& arguments, std::unique_lock<std::mutex>& guard) {
  Frame frame;
  if (!frame_from_variant(arguments[1].variant, frame))
    return false;
  on_sent(frame, guard);
  // The client may have logged out while the send waited.
  const auto found = m_clients.find(arguments[0].number);
  if (found == m_clients.end())
    return true;
  if (m_mode == FrameMode::loopback) {
    queue_for(found->first, found->second, frame);
  } else if (m_mode == FrameMode::echo) {
    const uint32_t routing = routing_id(frame);
    // With mappings (5, 9) and (5, 12), a frame routed to 5 comes back once, as 9. Without a match
    // nothing is queued, yet the send still answers true.
    for (const auto& [txId, rxId] : found->second.mappings)
      if (same_id(routing, txId)) {
        write_u32le(frame.data(), uint32_t(rxId));
        queue_for(found->first, found->second, frame);
        break;
      }
  }
  return true;
}

bool CPlainBackendServer::receive_frame(Client& client, ServerArguments& arguments) {
  // False means the queue is empty, which ends the dispatcher's round of fetching.
  if (client.waiting.empty())
    return false;
  arguments[1].variant = std::move(client.waiting.front());
  client.waiting.pop_front();
  return true;
}

// Queues before signalling, so the frame is there when the client wakes. The caller must hold
// m_mutex.
void CPlainBackendServer::queue_for(int32_t processId, Client& client, const Frame& frame) {
  client.waiting.push_back(answer_for(frame));
  if (!client.event.empty())
    m_signal(processId, client.event);
}

// Ignores the frame mode and the mappings: the frame arrives with its identifier unchanged. It
// takes m_mutex itself, so calling it from a hook that still holds the lock would deadlock.
bool CPlainBackendServer::inject(int32_t processId, const Frame& frame) {
  std::lock_guard guard(m_mutex);
  const auto found = m_clients.find(processId);
  if (found == m_clients.end())
    return false;
  queue_for(found->first, found->second, frame);
  return true;
}

bool CPlainBackendServer::logged_in(int32_t processId) const {
  std::lock_guard guard(m_mutex);
  return m_clients.count(processId) != 0;
}

} // namespace dispatcher::servers
