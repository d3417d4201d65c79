// Fuzz target of what the back-end servers send the dispatcher: the arguments of an answer as
// the connections decode them (decode_arguments; what decodes encodes back to the same bytes)
// and the names of FrameWaiting signals, which any connection on the bus may send (only the
// event a connection gave its server is set, and only when that server sent it; other names
// create nothing). The first byte chooses the target and, for a signal, its sender.

#include "dispatcher/servers/argument_wire.h"
#include "dispatcher/servers/connection_environment.h"
#include "dispatcher/servers_bus/c_bus_server_directory.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string>

namespace {

using namespace dispatcher;

constexpr const char* KnownEvent = "DISP_EVENT_0";
constexpr const char* KnownServer = "ZOV_CanServer.Application";
constexpr const char* ServerOwner = ":1.7";
constexpr const char* Intruder = ":1.9";

void decode_answer(std::span<const uint8_t> bytes) {
  servers::ServerArguments arguments;
  if (servers::decode_arguments(bytes, arguments)) {
    zov::fuzz::require(arguments.size() <= servers::WireArgumentLimit);
    const std::vector<uint8_t> again = servers::encode_arguments(arguments);
    zov::fuzz::require(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
  } else {
    zov::fuzz::require(arguments.empty());
  }
}

servers::bus::CBusEventRelay& relay_of(CLocalEvents& events) {
  static servers::bus::CBusEventRelay relay(events, [](const QString&) { return QString::fromLatin1(ServerOwner); });
  static const bool expecting = (relay.expect(KnownServer, KnownEvent), true);
  (void)expecting;
  return relay;
}

void signal_frame_waiting(bool from_server, std::span<const uint8_t> bytes) {
  static CLocalEvents events;
  static const auto known = events.event(servers::ServerEventOwner, KnownEvent);
  const QString name = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  relay_of(events).take(QString::fromLatin1(from_server ? ServerOwner : Intruder), name);
  const bool is_known = name.toStdString() == KnownEvent;
  zov::fuzz::require(known->try_wait() == (is_known && from_server));
  zov::fuzz::require(is_known || !events.existing(servers::ServerEventOwner, name.toStdString()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1)
    signal_frame_waiting((data[0] & 2) == 0, rest);
  else
    decode_answer(rest);
  return 0;
}
