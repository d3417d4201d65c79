#pragma once
// Registers a client in the core bound to a server index (stored for its name first), with an
// event named as the client and one mapping: what the tests of connections and servers start
// from. Fails the calling test (gtest's assertions) when a step fails.

#include "dispatcher/core/c_comm_dispatcher.h"

#include <string>

namespace dispatcher::servers::testing {

// The client's name and event name: prefix followed by the id.
std::string bound_client_name(const std::string& prefix, int32_t id);

void register_bound_client(CCommDispatcher& core, const std::string& prefix, int32_t id, int32_t server, int32_t txId,
                           int32_t rxId);

} // namespace dispatcher::servers::testing
