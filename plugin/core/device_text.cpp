#include "plugin/core/device_text.h"

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_device_identity.h"

#include <cstring>

bool read_device_text(const device_text_call& call, std::string& text) {
  char buffer[device_text_length + 1] = {};
  if (call(buffer, device_text_length) != rpc_result::done)
    return false;
  text.assign(buffer, strnlen(buffer, device_text_length));
  return true;
}

std::string shown_text(std::string text) { return expand_symbol_text(text); }
