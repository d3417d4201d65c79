#pragma once
// The three layouts of the back-end server interface: the dispatch identifiers of its seven
// methods and the order of AddMapping's arguments. Every call's first argument is the
// dispatcher's process id.
//
//   method        arguments                                layout 1  layout 2  layout 3
//   NewClient     process id, client name                     1         1         1
//   RemClient     process id                                  2         2         2
//   AddMapping    (see below)                                 3         3         6
//   RemMapping    process id, txId, rxId                      4         4         7
//   SetEventName  process id, event name                      5         5         3
//   SendFrame     process id, frame variant (by value)        6         6         4
//   ReceiveFrame  process id, frame variant (by reference)    7         7         5
//
// AddMapping: layout 1 (process id, txId, rxId, commtype, destination); layout 2 (process id,
// destination, commtype, txId, rxId); layout 3 (process id, destination, txId, rxId).

#include "dispatcher/servers/server_object.h"

#include <cstdint>
#include <string>

namespace dispatcher::servers {

struct ServerLayout {
  int number;
  int32_t NewClient, RemClient, AddMapping, RemMapping, SetEventName, SendFrame, ReceiveFrame;
};

inline constexpr ServerLayout Layout1{1, 1, 2, 3, 4, 5, 6, 7};
inline constexpr ServerLayout Layout2{2, 1, 2, 3, 4, 5, 6, 7};
inline constexpr ServerLayout Layout3{3, 1, 2, 6, 7, 3, 4, 5};

// AddMapping's arguments after the process id, in the layout's order.
ServerArguments add_mapping_arguments(const ServerLayout& layout, const std::string& destination,
                                      const std::string& commtype, int32_t txId, int32_t rxId);

} // namespace dispatcher::servers
