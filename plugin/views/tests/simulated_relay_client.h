#pragma once
// The device client a view test's host lends: the parameters of a simulated relay of its own,
// silent when the test says so.

#include "plugin/core/tests/silencing_rpc_kuv.h"
#include "plugin/core/tests/simulated_relay.h"

#include <memory>

namespace plugin_test {

// The relay and its own client, made before the client the host lends.
struct relay_parts {
  zov::test::TempFolder folder;
  relay_sim::manual_relay_clock clock{relay_sim::days_from_civil(2025, 6, 1) * relay_sim::ms_per_day};
  std::unique_ptr<relay_sim::relay_device> relay =
      std::make_unique<relay_sim::relay_device>(simulated_t_relay(), clock, folder.path());
  dt_rpc_kuv_relay relay_client{relay.get()};
};

class simulated_relay_client : private relay_parts, public silencing_rpc_kuv {
public:
  simulated_relay_client() : silencing_rpc_kuv(relay_client) {}
  dt_rpc_kuv_relay& relay() { return relay_client; }
};

} // namespace plugin_test
