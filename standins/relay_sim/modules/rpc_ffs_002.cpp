// The online flash-file library "RPC_FFS_002" on the relay simulator: each client is bound
// to the FFS identifiers it was created with and works on the flash disk of the simulated
// relay there.

#include "interfaces/dt_rpc_ffs.h"
#include "platform/loader/zov_exports.h"
#include "standins/relay_sim/dt_rpc_ffs_relay.h"
#include "standins/relay_sim/sim_library.h"
#include "standins/relay_sim/sim_time_export.h"

namespace {

constexpr char library_name[] = "RPC_FFS_002";

std::unique_ptr<dt_rpc_ffs> make_client(relay_sim::relay_bus& bus, uint16_t transmit_id, uint16_t receive_id) {
  int64_t block_time_ms = 0;
  const std::string folder = bus.ffs_folder(transmit_id, receive_id, &block_time_ms);
  return std::make_unique<dt_rpc_ffs_relay>(folder, block_time_ms);
}

using entries = relay_sim::sim_library_entries<dt_rpc_ffs, library_name, &make_client>;

} // namespace

ZOV_EXPORT_TABLE(
    ZOV_EXPORT(GetRpcFFSClient_export, static_cast<GetRpcFFSClient_fn>(&entries::get_client)),
    ZOV_EXPORT(RemoveRpcFFSClient_export, static_cast<RemoveRpcFFSClient_fn>(&entries::remove_client)),
    ZOV_EXPORT(CleanFFSUpForExit_export, static_cast<CleanFFSUpForExit_fn>(&entries::clean_up)),
    ZOV_EXPORT(SetRelayTime_export, static_cast<SetRelayTime_fn>(&entries::set_time)))
