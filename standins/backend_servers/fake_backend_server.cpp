#include "standins/backend_servers/fake_backend_server.h"

#include "dispatcher/servers/connection_environment.h"

#include <algorithm>
#include <cstdio>

namespace standins::backend {
namespace {

using dispatcher::AutomationArgument;
using dispatcher::FrameSize;
using dispatcher::AutomationVariant;
using dispatcher::servers::ServerCallFailed;
using dispatcher::servers::ServerException;

// Method names by dispatch identifier 1..7, per layout.
constexpr const char* Layout12Methods[] = {"NewClient", "RemClient",    "AddMapping",  "RemMapping",
                                           "SetEventName", "SendFrame", "ReceiveFrame"};
constexpr const char* Layout3Methods[] = {"NewClient", "RemClient",   "SetEventName", "SendFrame",
                                          "ReceiveFrame", "AddMapping", "RemMapping"};

std::string describe(const AutomationArgument& argument) {
  switch (argument.kind) {
  case AutomationArgument::Kind::number:
    return std::to_string(argument.number);
  case AutomationArgument::Kind::text:
    return argument.text;
  case AutomationArgument::Kind::variant:
    break;
  }
  const AutomationVariant& v = argument.variant;
  if (v.type == dispatcher::VtArray && v.bytes.size() >= 4) {
    char text[32];
    std::snprintf(text, sizeof text, "frame 0x%X", unsigned(dispatcher::read_u32le(v.bytes.data())));
    return text;
  }
  return "empty";
}

std::string describe(const ServerArguments& arguments) {
  std::string text;
  for (const AutomationArgument& a : arguments)
    text += (text.empty() ? "" : ", ") + describe(a);
  return text;
}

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

} // namespace

EventSignal in_process_events(dispatcher::CLocalEvents& events) {
  return [&events](int32_t, const std::string& name) { events.event(dispatcher::servers::ServerEventOwner, name)->set(); };
}

CFakeBackendServer::CFakeBackendServer(int layout, EventSignal signal, FrameMode mode)
    : m_layout(layout), m_signal(std::move(signal)), m_mode(mode) {}

void CFakeBackendServer::set_call_observer(std::function<void(const LoggedCall&)> observer) {
  std::lock_guard guard(m_mutex);
  m_observer = std::move(observer);
}

std::string CFakeBackendServer::method_name(int32_t dispid) const {
  if (dispid < 1 || dispid > 7)
    return {};
  return (m_layout == 3 ? Layout3Methods : Layout12Methods)[dispid - 1];
}

bool CFakeBackendServer::Invoke(int32_t dispid, ServerArguments& arguments) {
  std::unique_lock guard(m_mutex);
  const std::string method = method_name(dispid);
  m_calls.push_back({dispid, (method.empty() ? "#" + std::to_string(dispid) : method) + "(" + describe(arguments) + ")"});
  if (m_observer)
    m_observer(m_calls.back());
  m_changed.notify_all();
  if (m_knobs.dropped)
    throw ServerCallFailed("the server is gone");
  if (method.empty() || !typed(arguments, signature_of(method, m_layout)))
    throw ServerCallFailed("no such member or wrong arguments");
  if (m_knobs.raiseIn == method)
    throw ServerException(ExceptionSource, method + " failed");
  return handle(method, arguments, guard);
}

bool CFakeBackendServer::handle(const std::string& method, ServerArguments& arguments,
                                std::unique_lock<std::mutex>& guard) {
  const int32_t pid = arguments[0].number;
  if (method == "NewClient") {
    if (m_knobs.refuseLogin)
      return false;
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
    if (!client.waiting.empty())
      m_signal(pid, client.event);
    return true;
  }
  if (method == "AddMapping")
    return add_mapping(client, arguments);
  if (method == "RemMapping") {
    const auto pair = std::make_pair(arguments[1].number, arguments[2].number);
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

bool CFakeBackendServer::add_mapping(Client& client, const ServerArguments& arguments) {
  // txId and rxId by the layout's order.
  const size_t tx = m_layout == 1 ? 1 : m_layout == 2 ? 3 : 2;
  client.mappings.emplace_back(arguments[tx].number, arguments[tx + 1].number);
  return true;
}

bool CFakeBackendServer::send_frame(const ServerArguments& arguments, std::unique_lock<std::mutex>& guard) {
  const AutomationVariant& variant = arguments[1].variant;
  Frame frame;
  if (!dispatcher::frame_from_variant(variant, frame))
    return false;
  const int32_t pid = arguments[0].number;
  if (m_knobs.slowSends && m_knobs.sendDelay.count() > 0)
    m_changed.wait_for(guard, m_knobs.sendDelay, [this] { return m_sendsReleased; });
  else if (m_knobs.slowSends)
    m_changed.wait(guard, [this] { return m_sendsReleased; });
  m_sent.push_back(frame);
  m_changed.notify_all();
  // The client may have logged out while the send waited.
  const auto found = m_clients.find(pid);
  if (found == m_clients.end())
    return true;
  if (m_mode == FrameMode::loopback) {
    queue_for(found->first, found->second, frame);
  } else if (m_mode == FrameMode::echo) {
    const uint32_t routing = dispatcher::routing_id(frame);
    for (const auto& [txId, rxId] : found->second.mappings)
      if (dispatcher::same_id(routing, txId)) {
        dispatcher::write_u32le(frame.data(), uint32_t(rxId));
        queue_for(found->first, found->second, frame);
        break;
      }
  }
  return true;
}

bool CFakeBackendServer::receive_frame(Client& client, ServerArguments& arguments) {
  if (client.waiting.empty())
    return false;
  const Waiting next = client.waiting.front();
  client.waiting.pop_front();
  AutomationVariant& answer = arguments[1].variant;
  answer.type = next.wrongArrayType ? dispatcher::VtByteArray : dispatcher::VtArray;
  answer.dimensions = 1;
  answer.bytes.assign(next.frame.begin(), next.frame.begin() + (next.shortArray ? ShortArraySize : FrameSize));
  return true;
}

void CFakeBackendServer::queue_for(int32_t processId, Client& client, const Frame& frame) {
  client.waiting.push_back({frame, m_knobs.wrongArrayType, m_knobs.shortArrays});
  if (!client.event.empty())
    m_signal(processId, client.event);
}

void CFakeBackendServer::set_knobs(FaultKnobs knobs) {
  std::lock_guard guard(m_mutex);
  m_knobs = std::move(knobs);
}

bool CFakeBackendServer::inject(int32_t processId, const Frame& frame) {
  std::lock_guard guard(m_mutex);
  const auto found = m_clients.find(processId);
  if (found == m_clients.end())
    return false;
  queue_for(found->first, found->second, frame);
  return true;
}

void CFakeBackendServer::release_sends() {
  {
    std::lock_guard guard(m_mutex);
    m_sendsReleased = true;
  }
  m_changed.notify_all();
}

std::vector<std::string> CFakeBackendServer::log() const {
  std::lock_guard guard(m_mutex);
  std::vector<std::string> lines;
  for (const LoggedCall& call : m_calls)
    lines.push_back(call.text);
  return lines;
}

std::vector<LoggedCall> CFakeBackendServer::calls() const {
  std::lock_guard guard(m_mutex);
  return m_calls;
}

std::vector<Frame> CFakeBackendServer::sent() const {
  std::lock_guard guard(m_mutex);
  return m_sent;
}

bool CFakeBackendServer::wait_for_call(const std::string& prefix, std::chrono::milliseconds limit) const {
  std::unique_lock guard(m_mutex);
  return m_changed.wait_for(guard, limit, [&] {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const LoggedCall& c) { return c.text.rfind(prefix, 0) == 0; });
  });
}

bool CFakeBackendServer::wait_for_sent(size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock guard(m_mutex);
  return m_changed.wait_for(guard, limit, [&] { return m_sent.size() >= count; });
}

bool CFakeBackendServer::logged_in(int32_t processId) const {
  std::lock_guard guard(m_mutex);
  return m_clients.count(processId) != 0;
}

} // namespace standins::backend
