/*
 * Reads device texts through a zeroed scratch buffer, so the caller's string changes only on
 * success.
 */
#include "plugin/core/device_text.h"

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_device_identity.h"

#include <cstring>

bool read_device_text(const device_text_call& call, std::string& text, uint16_t length) {
  std::string buffer(std::size_t(length) + 1, '\0');
  if (call(buffer.data(), length) != rpc_result::done)
    return false;
  // strnlen stops at length when the text fills the buffer.
  text.assign(buffer.data(), strnlen(buffer.data(), length));
  return true;
}

std::string shown_text(std::string text) { return expand_symbol_text(text); }
