#include "viewer/app/command_line.h"

namespace viewer {

command_line parse_command_line(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args)
    text += (text.empty() ? "" : " ") + arg;
  if (text.empty())
    return {};
  // A name without a folder is refused; a path with one, absolute or not, is taken.
  if (text.find('/') == std::string::npos)
    return {command_line::outcome::refused, {}};
  const size_t begin = text[0] == '"' ? 1 : 0;
  const size_t quote = text.find('"', 1);
  std::string path = text.substr(begin, quote == std::string::npos ? std::string::npos : quote - begin);
  if (path.empty())
    return {};
  return {command_line::outcome::open, path};
}

} // namespace viewer
