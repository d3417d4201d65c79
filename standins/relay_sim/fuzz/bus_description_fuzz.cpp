// Fuzz target of the relay bus description reader: the fuzzer's bytes are the description
// file. It is read whole or refused with a reason and no relay; what it describes keeps
// the bus's rules.

#include "platform/core/fuzz/fuzz_support.h"
#include "standins/relay_sim/bus_description.h"

#include <cstddef>
#include <cstdint>
#include <set>

using zov::fuzz::require;

namespace {

void check_bus(const relay_sim::bus_description& bus) {
  require(bus.relays.size() <= relay_sim::max_relays);
  std::set<uint16_t> identifiers;
  for (const relay_sim::relay_description& relay : bus.relays) {
    require(relay.profile != nullptr);
    const relay_sim::can_row& row = relay.row;
    for (uint16_t id : {row.kuv_transmit, row.kuv_receive, row.ffs_transmit, row.ffs_receive}) {
      require(id >= 1 && id <= relay_sim::max_can_identifier);
      require(identifiers.insert(id).second);
    }
    require(bus.find_kuv(row.kuv_transmit, row.kuv_receive) == &relay);
    require(bus.find_ffs(row.ffs_transmit, row.ffs_receive) == &relay);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = zov::fuzz::store_input(data, size);
  if (path.empty())
    return 0;
  const relay_sim::bus_reading reading = relay_sim::read_bus_file(path);
  require(reading.error.empty() || reading.bus.relays.empty());
  check_bus(reading.bus);
  return 0;
}
