#pragma once
// The user's locale for messages as the environment names it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty ("de_DE.UTF-8"); none when all are empty.

#include <optional>
#include <string>

namespace zov {

std::optional<std::string> user_locale();

} // namespace zov
