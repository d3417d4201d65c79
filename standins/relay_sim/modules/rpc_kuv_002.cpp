// The online device-client library "RPC_KUV_002" on the relay simulator: each client is
// bound to the CAN identifiers it was created with and talks to the simulated relay there.

#include "interfaces/dt_rpc_kuv_exports.h"
#include "interfaces/zov_exports.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/sim_library.h"
#include "standins/relay_sim/sim_time_export.h"

namespace {

relay_sim::sim_library<dt_rpc_kuv>& library() {
  static relay_sim::sim_library<dt_rpc_kuv> state("RPC_KUV_002");
  return state;
}

dt_rpc_kuv* get_client(const char*, const char*, uint16_t transmit_id, uint16_t receive_id) noexcept {
  return library().create([&](relay_sim::relay_bus& bus) {
    return std::make_unique<dt_rpc_kuv_relay>(bus.kuv_relay(transmit_id, receive_id));
  });
}

void remove_client(dt_rpc_kuv* client) noexcept {
  library().remove(client);
}

void clean_up() noexcept {
  library().clean_up();
}

void set_time(int64_t local_ms) noexcept {
  library().set_time(local_ms);
}

} // namespace

ZOV_EXPORT_TABLE(
    ZOV_EXPORT(GetRpcKUVClient_export, static_cast<GetRpcKUVClient_fn>(&get_client)),
    ZOV_EXPORT(RemoveRpcKUVClient_export, static_cast<RemoveRpcKUVClient_fn>(&remove_client)),
    ZOV_EXPORT(CleanKUVUpForExit_export, static_cast<CleanKUVUpForExit_fn>(&clean_up)),
    ZOV_EXPORT(SetRelayTime_export, static_cast<SetRelayTime_fn>(&set_time)))
