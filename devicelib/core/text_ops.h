#pragma once
// The small text operations the library's parsers share: splitting a text at a delimiter, the
// status digit of a configuration text, trimming blanks.

#include <optional>
#include <string>
#include <string_view>

namespace devicelib {

// The longest text split_at looks at; the rest is cut off.
inline constexpr std::size_t split_limit = 255;

// The part after the first delimiter (nothing when there is none); the part before it goes to
// *prefix when one is given. Only the first split_limit characters count.
std::optional<std::string> split_at(std::string_view text, char delimiter, std::string* prefix = nullptr);

// The status of a configuration text: -1 without '#', 0 with '#' but without '=', else the
// digit right after the first '=' (0 when none follows).
int config_status(std::string_view text);

void trim_left(std::string& text);
void trim_right(std::string& text);

} // namespace devicelib
