/*
 * Builds every step from the one before it, so ".." only has to drop the last step.
 */
#include "common/controls/folder_path.h"

#include <algorithm>

namespace zov::controls {

std::optional<std::vector<std::string>> path_steps(std::string_view path) {
  if (path.empty() || path.front() != '/' || path.size() > max_path_bytes ||
      path.find('\0') != std::string_view::npos)
    return std::nullopt;
  std::vector<std::string> steps{"/"};
  std::size_t start = 0;
  while (start < path.size()) {
    // The last name has no '/' after it, so npos is cut to the path's end.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".")
      continue;
    if (name == "..") {
      if (steps.size() > 1)
        steps.pop_back();
      continue;
    }
    // The joined string is complete before push_back can move the one above refers to.
    const std::string& above = steps.back();
    steps.push_back(above + (above == "/" ? "" : "/") + std::string(name));
  }
  return steps;
}

} // namespace zov::controls
