/*
 * Fills a caller's buffer to its full length: with 4 bytes, "kW" becomes k, W and two zeros.
 */
#include "offline/client/client_output.h"

#include <algorithm>

namespace offline_output {

void copy_text(char* buffer, size_t length, std::string_view text) {
  if (!buffer || length == 0)
    return;
  const size_t count = std::min(length, text.size());
  std::copy_n(text.begin(), count, buffer);
  std::fill(buffer + count, buffer + length, '\0');
}

} // namespace offline_output
