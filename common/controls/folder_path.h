#pragma once
// Paths as the folder tree walks them, without Qt: the folders from the file-system root down
// to a path, one whole path for each step.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov::controls {

/// The longest path the folder tree takes, in bytes (the system's PATH_MAX less its end).
inline constexpr std::size_t max_path_bytes = 4095;

/// The steps from the file-system root down to path, each a whole path: "/a/b" gives "/",
/// "/a" and "/a/b". Repeated separators and "." drop out and ".." goes back one step (never
/// above the root). Nothing for an empty or relative path, one longer than max_path_bytes,
/// or one that holds a zero character.
std::optional<std::vector<std::string>> path_steps(std::string_view path);

} // namespace zov::controls
