#include "platform/text/user_locale.h"

#include <cstdlib>

namespace zov {

std::optional<std::string> user_locale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value)
      return std::string(value);
  return std::nullopt;
}

} // namespace zov
