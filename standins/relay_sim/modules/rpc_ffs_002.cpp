// The online flash-file library "RPC_FFS_002" on the relay simulator: each client is bound
// to the FFS identifiers it was created with and works on the flash disk of the simulated
// relay there.

#include "interfaces/dt_rpc_ffs.h"
#include "interfaces/zov_exports.h"
#include "standins/relay_sim/dt_rpc_ffs_relay.h"
#include "standins/relay_sim/sim_library.h"
#include "standins/relay_sim/sim_time_export.h"

namespace {

relay_sim::sim_library<dt_rpc_ffs>& library() {
  static relay_sim::sim_library<dt_rpc_ffs> state("RPC_FFS_002");
  return state;
}

dt_rpc_ffs* get_client(const char*, const char*, uint16_t transmit_id, uint16_t receive_id) noexcept {
  return library().create([&](relay_sim::relay_bus& bus) {
    return std::make_unique<dt_rpc_ffs_relay>(bus.ffs_folder(transmit_id, receive_id));
  });
}

void remove_client(dt_rpc_ffs* client) noexcept {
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
    ZOV_EXPORT(GetRpcFFSClient_export, static_cast<GetRpcFFSClient_fn>(&get_client)),
    ZOV_EXPORT(RemoveRpcFFSClient_export, static_cast<RemoveRpcFFSClient_fn>(&remove_client)),
    ZOV_EXPORT(CleanFFSUpForExit_export, static_cast<CleanFFSUpForExit_fn>(&clean_up)),
    ZOV_EXPORT(SetRelayTime_export, static_cast<SetRelayTime_fn>(&set_time)))
