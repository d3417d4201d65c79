#pragma once
// How every operation of the relay client reaches its relay: under the relay's lock, and
// only while it answers. No exception leaves an operation: a failure is reported and refused.

#include "platform/core/boundary_guard.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/relay_device.h"

#include <mutex>

template <typename Operation>
int32_t dt_rpc_kuv_relay::answer(Operation&& operation) {
  if (!m_relay)
    return rpc_result::no_answer;
  // A service of the relay that fails is reported and refused.
  return zov::guard_boundary("RPC_KUV_002", [&]() -> int32_t {
    std::lock_guard lock(m_relay->mutex());
    switch (m_relay->poll()) {
    case relay_sim::relay_device::availability::silent:
      return rpc_result::no_answer;
    case relay_sim::relay_device::availability::booting:
      return rpc_result::busy;
    case relay_sim::relay_device::availability::answering:
      break;
    }
    return operation(*m_relay);
  }, rpc_result::refused);
}
