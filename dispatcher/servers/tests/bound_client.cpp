/*
 * Stores a server index under the client's name, then has the core create that client, name its
 * event and add one mapping.
 */
#include "dispatcher/servers/tests/bound_client.h"

#include "common/registry/registry.h"
#include "dispatcher/core/client_mapping_registry.h"

#include <gtest/gtest.h>

namespace dispatcher::servers::testing {

std::string bound_client_name(const std::string& prefix, int32_t id) { return prefix + std::to_string(id); }

// A failed ASSERT returns from this helper only, skipping its later steps; the calling test body
// runs on.
void register_bound_client(CCommDispatcher& core, const std::string& prefix, int32_t id, int32_t server, int32_t txId,
                           int32_t rxId) {
  const std::string name = bound_client_name(prefix, id);
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, ClientMappingKey));
  // Must precede NewClient, which is given no server index; the ClientServer check confirms the
  // binding.
  ASSERT_TRUE(registry.Write(name.c_str(), int(server)));
  ASSERT_TRUE(core.NewClient(id, name));
  ASSERT_EQ(core.ClientServer(id), server);
  ASSERT_TRUE(core.SetClientEventName(id, name));
  ASSERT_TRUE(core.AddMapping(id, txId, rxId, "dest", "type"));
}

} // namespace dispatcher::servers::testing
