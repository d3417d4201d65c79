/*
 * Builds AddMapping's arguments in the order a layout wants, without the process id, which
 * call_server puts in front.
 */
#include "dispatcher/servers/server_layouts.h"

namespace dispatcher::servers {

ServerArguments add_mapping_arguments(const ServerLayout& layout, const std::string& destination,
                                      const std::string& commtype, int32_t txId, int32_t rxId) {
  switch (layout.number) {
  case 1:
    return {long_argument(txId), long_argument(rxId), text_argument(commtype),
            text_argument(destination)};
  case 2:
    return {text_argument(destination), text_argument(commtype), long_argument(txId),
            long_argument(rxId)};
  // Every number except 1 and 2 lands here; commtype is dropped, as layout 3 has no place for it.
  default:
    return {text_argument(destination), long_argument(txId), long_argument(rxId)};
  }
}

} // namespace dispatcher::servers
