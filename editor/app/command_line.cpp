#include "editor/app/command_line.h"

#include <algorithm>
#include <cctype>

namespace pentrix {
namespace {

// A switch rather than a drawing: "-...", "/x" or "/pt" (any case).
bool is_switch(const std::string& arg) {
  if (arg.empty() || arg.front() == '-' || (arg.front() == '/' && arg.size() == 2))
    return true;
  std::string lower = arg;
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower == "/pt";
}

} // namespace

PentrixCommandLine parse_command_line(const std::vector<std::string>& args) {
  PentrixCommandLine line;
  for (const std::string& arg : args) {
    if (arg == master_switch)
      line.master_mode = true;
    else if (is_switch(arg))
      continue; // "/p", "/pt", "-p" and switches this program does not know
    else if (line.file.empty())
      line.file = arg;
  }
  return line;
}

} // namespace pentrix
