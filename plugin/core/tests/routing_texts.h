#pragma once
// A device client that gives the routing texts a relay gives, whatever texts the client it
// wraps has: for an input function (type 15) "n. belegt" at 0, for a relay function (type 16)
// "-" at 0, "Eingang <value>" or "Ausgang <value>" up to FunctionCount and none above it;
// every other text comes from the wrapped client.

#include "interfaces/dt_rpc_kuv.h"

#include <cstdio>
#include <cstring>

namespace plugin_test {

template <class Client>
class with_routing_texts : public Client {
public:
  using Client::Client;

  static constexpr int32_t InputFunctionType = 15;
  static constexpr int32_t RelayFunctionType = 16;
  static constexpr int32_t FunctionCount = 20;

  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override {
    const int32_t result = Client::get_parameter_choice_text(type, selector, value, buffer, length);
    if (result != rpc_result::done || (type != InputFunctionType && type != RelayFunctionType) || !buffer || length == 0)
      return result;
    if (value > FunctionCount)
      buffer[0] = 0;
    else if (value == 0)
      std::snprintf(buffer, length, "%s", type == InputFunctionType ? "n. belegt" : "-");
    else
      std::snprintf(buffer, length, "%s %d", type == InputFunctionType ? "Eingang" : "Ausgang", int(value));
    return result;
  }
};

} // namespace plugin_test
