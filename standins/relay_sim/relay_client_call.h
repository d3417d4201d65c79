#pragma once
// How every operation of the relay client reaches its relay: under the relay's lock, and
// only while it answers. No exception leaves an operation: a failure is reported and refused.

#include "platform/core/boundary_guard.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/relay_device.h"
#include "standins/relay_sim/sim_report.h"

#include <mutex>
#include <string>
#include <vector>

template <typename Operation>
int32_t dt_rpc_kuv_relay::answer(Operation&& operation) {
  if (!m_relay)
    return rpc_result::no_answer;
  // A service of the relay that fails is reported and refused. What the relay found wrong
  // with its flash files is told after its lock is released.
  std::vector<std::string> reports;
  const int32_t result = zov::guard_boundary("RPC_KUV_002", [&]() -> int32_t {
    std::lock_guard lock(m_relay->mutex());
    if (m_relay->answering_row() != m_row)
      return rpc_result::no_answer;
    const relay_sim::relay_device::availability availability = m_relay->poll();
    reports = m_relay->take_reports();
    switch (availability) {
    case relay_sim::relay_device::availability::silent:
      return rpc_result::no_answer;
    case relay_sim::relay_device::availability::booting:
      return rpc_result::busy;
    case relay_sim::relay_device::availability::answering:
      break;
    }
    const int32_t answer = operation(*m_relay);
    for (std::string& report : m_relay->take_reports())
      reports.push_back(std::move(report));
    return answer;
  }, rpc_result::refused);
  for (const std::string& report : reports)
    relay_sim::report("RPC_KUV_002", report);
  return result;
}
