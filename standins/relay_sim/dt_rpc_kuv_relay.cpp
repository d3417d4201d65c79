// The relay client's own part of the engine operations: the relay's availability, missing
// out-values, the version record and the active set.

#include "standins/relay_sim/dt_rpc_kuv_relay.h"

#include "standins/relay_sim/relay_client_call.h"

using relay_sim::relay_device;

dt_rpc_kuv_relay::dt_rpc_kuv_relay(relay_device* relay) : m_relay(relay) {
  if (!relay)
    return;
  std::lock_guard lock(relay->mutex());
  m_row = relay->answering_row();
}

int32_t dt_rpc_kuv_relay::run(device_operation operation) {
  return answer([&](relay_device& relay) { return operation(relay); });
}

int32_t dt_rpc_kuv_relay::missing_output(std::string_view) {
  return rpc_result::null_argument;
}

int32_t dt_rpc_kuv_relay::get_version(dt_kuv_version* version) {
  return answer([&](relay_device&) {
    if (!version)
      return rpc_result::null_argument;
    *version = client_version;
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::switch_active_set(uint16_t set, int32_t user, int32_t* ok) {
  return answer([&](relay_device& relay) {
    if (!ok)
      return rpc_result::null_argument;
    *ok = relay.switch_active_set(set, user) ? 1 : 0;
    return rpc_result::done;
  });
}
