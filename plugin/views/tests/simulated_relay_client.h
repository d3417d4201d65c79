#pragma once
// The device client a view test's host lends: the parameters and the parameter version of a
// simulated relay of its own, silent when the test says so.

#include "plugin/core/tests/silencing_rpc_kuv.h"
#include "plugin/core/tests/simulated_relay.h"

#include <memory>

namespace plugin_test {

class simulated_relay_client : private relay_parts, public silencing_rpc_kuv {
public:
  simulated_relay_client() : silencing_rpc_kuv(relay_client) {}
  dt_rpc_kuv_relay& relay() { return relay_client; }
  /// The relay's folder, its clock and the simulated relay.
  relay_parts& parts() { return *this; }
  /// The simulated relay itself: what it counted of its sessions and restarts.
  const relay_sim::relay_device& simulated() const { return *relay_parts::relay; }

  int32_t get_parameter_version(uint16_t* first, uint16_t* second) override {
    return relay_client.get_parameter_version(first, second);
  }

  /// Opens the edit session of protection set 1 that the plug-in's writes go into.
  bool begin_edit_session() {
    int32_t ok = 0;
    return relay_client.begin_edit(1, plugin_ids::SessionUser, &ok) == rpc_result::done && ok == 1;
  }
  /// The value the relay holds for a parameter's element in a set (0: the edit session).
  int32_t relay_value(int32_t code, uint16_t set, uint16_t element = 1) {
    int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
    uint16_t factor = 0;
    relay_client.read_parameter_info(code, set, element, &valid, &type, &value, &minimum, &maximum, &factor);
    return value;
  }
};

} // namespace plugin_test
