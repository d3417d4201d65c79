#pragma once
// The editor's command line: a drawing to open, "/p" or "-p" before it or "/pt" before it and a
// printer after it (print requests, which open the drawing), and "--master", the explicit
// switch of master mode (the larger View and Align bars and editable toolbox pages). Other
// switches are ignored, and so is every argument after the drawing (the printer's name).

#include <string>
#include <vector>

namespace pentrix {

inline constexpr const char* master_switch = "--master";

struct PentrixCommandLine {
  bool master_mode = false;
  std::string file;
};

PentrixCommandLine parse_command_line(const std::vector<std::string>& args);

} // namespace pentrix
