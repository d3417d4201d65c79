// Fuzz target of what the back-end servers send the dispatcher: the arguments of an answer as
// the connections decode them (decode_arguments; what decodes encodes back to the same bytes)
// and the names of FrameWaiting signals, which any connection on the bus may send (only the
// event a connection made is set; other names create nothing).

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

void signal_frame_waiting(std::span<const uint8_t> bytes) {
  static CLocalEvents events;
  static const auto known = events.event(servers::ServerEventOwner, KnownEvent);
  static servers::bus::CBusEventRelay relay(events);
  const QString name = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  relay.frameWaiting(name);
  const bool is_known = name.toStdString() == KnownEvent;
  zov::fuzz::require(known->try_wait() == is_known);
  zov::fuzz::require(is_known || !events.existing(servers::ServerEventOwner, name.toStdString()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1)
    signal_frame_waiting(rest);
  else
    decode_answer(rest);
  return 0;
}
