// The online device-client library "RPC_KUV_002" on the relay simulator: each client is
// bound to the CAN identifiers it was created with and talks to the simulated relay there.

#include "interfaces/dt_rpc_kuv_exports.h"
#include "platform/loader/zov_exports.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/sim_library.h"
#include "standins/relay_sim/sim_time_export.h"

namespace {

constexpr char library_name[] = "RPC_KUV_002";

std::unique_ptr<dt_rpc_kuv> make_client(relay_sim::relay_bus& bus, uint16_t transmit_id, uint16_t receive_id) {
  return std::make_unique<dt_rpc_kuv_relay>(bus.kuv_relay(transmit_id, receive_id));
}

using entries = relay_sim::sim_library_entries<dt_rpc_kuv, library_name, &make_client>;

} // namespace

ZOV_EXPORT_TABLE(
    ZOV_EXPORT(GetRpcKUVClient_export, static_cast<GetRpcKUVClient_fn>(&entries::get_client)),
    ZOV_EXPORT(RemoveRpcKUVClient_export, static_cast<RemoveRpcKUVClient_fn>(&entries::remove_client)),
    ZOV_EXPORT(CleanKUVUpForExit_export, static_cast<CleanKUVUpForExit_fn>(&entries::clean_up)),
    ZOV_EXPORT(SetRelayTime_export, static_cast<SetRelayTime_fn>(&entries::set_time)))
