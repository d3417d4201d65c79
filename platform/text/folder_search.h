#pragma once
// Finding entries of a folder the way the system's file names expect: letter case is
// ignored (ASCII letters, as in the system's names) and '*' and '?' are the only wildcards.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

bool equal_ignoring_case(std::string_view a, std::string_view b);
bool ends_with_ignoring_case(std::string_view text, std::string_view end);

// '*' matches any run of characters, '?' any one; everything else matches itself
// without regard to letter case.
bool matches_wildcard(std::string_view name, std::string_view pattern);

// The name of the entry of `folder` that equals `name` without regard to case: an exact
// match first, otherwise the first in byte order among those that differ only in case.
// Nothing when there is none or the folder cannot be read.
std::optional<std::string> find_entry_ignoring_case(const std::string& folder, std::string_view name);

// The names of the entries of `folder` matching `pattern` (see matches_wildcard), sorted
// in byte order. Empty when the folder cannot be read.
std::vector<std::string> find_entries_matching(const std::string& folder, std::string_view pattern);

} // namespace zov
