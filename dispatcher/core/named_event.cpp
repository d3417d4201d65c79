/*
 * Refuses event names that are empty, beyond the text bound or hold control characters; bytes from
 * 0x80 up pass.
 */
#include "dispatcher/core/named_event.h"

namespace dispatcher {

bool event_name_ok(std::string_view name) {
  if (name.empty() || !within_text_bound(name))
    return false;
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return false;
  return true;
}

} // namespace dispatcher
