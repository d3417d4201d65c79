#include "editor/app/command_line.h"

namespace pentrix {

PentrixCommandLine parse_command_line(const std::vector<std::string>& args) {
  PentrixCommandLine line;
  for (const std::string& arg : args) {
    if (arg == master_switch)
      line.master_mode = true;
    else if (arg.empty() || arg.front() == '-' || (arg.front() == '/' && arg.size() == 2))
      continue; // "/p", "-p" and switches this program does not know
    else if (line.file.empty())
      line.file = arg;
  }
  return line;
}

} // namespace pentrix
