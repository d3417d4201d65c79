/*
 * Opens one edit session on set 1, loads the defaults of sets 0 to 4 in it, then saves.
 */
#include "offline/client/default_sets.h"

#include "interfaces/dt_rpc_kuv.h"

#include <cstdint>

void load_default_sets(dt_rpc_kuv& client) {
  constexpr int32_t user = 3;
  int32_t ok = 0;
  client.begin_edit(1, user, &ok);
  for (uint16_t set = 0; set <= 4; ++set)
    client.load_default_parameters(user, set, &ok);
  client.finish_edit(1, user, &ok);
}
