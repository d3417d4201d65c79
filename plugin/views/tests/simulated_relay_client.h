#pragma once
// The device client a view test's host lends: the parameters of a simulated relay of its own,
// silent when the test says so.

#include "plugin/core/tests/silencing_rpc_kuv.h"
#include "plugin/core/tests/simulated_relay.h"

#include <memory>

namespace plugin_test {

class simulated_relay_client : private relay_parts, public silencing_rpc_kuv {
public:
  simulated_relay_client() : silencing_rpc_kuv(relay_client) {}
  dt_rpc_kuv_relay& relay() { return relay_client; }
};

} // namespace plugin_test
