// The offline client's own part of the engine operations: the busy flag, the boxes for
// missing out-values, and its version record.

#include "offline/client/dt_rpc_kuv_offline.h"

#include "offline/client/client_output.h"
#include "platform/core/boundary_guard.h"

dt_rpc_kuv_offline::dt_rpc_kuv_offline(c_offline_device& device) : m_device(device), m_version(client_version) {}

dt_rpc_kuv_offline::~dt_rpc_kuv_offline() = default;

int32_t dt_rpc_kuv_offline::get_version(dt_kuv_version* version) {
  offline_output::put(version, m_version);
  return rpc_result::done;
}

int32_t dt_rpc_kuv_offline::run(device_operation operation) {
  if (busy())
    return rpc_result::busy;
  // A failure of the engine (out of memory) is reported and refused.
  return zov::guard_boundary("dt_rpc_kuv_offline", [&] { return operation(m_device); }, rpc_result::refused);
}

int32_t dt_rpc_kuv_offline::missing_output(std::string_view module) {
  m_device.env().error_set(module, 0);
  return rpc_result::done;
}
