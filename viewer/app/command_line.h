#pragma once
// The record viewer's command line: one file path with a folder in it, absolute or relative to
// the working folder; a bare file name is refused. The arguments are joined with single blanks
// (a path with a blank may come unquoted, in several arguments); a double quote at the start is
// skipped and the first double quote after it ends the path.

#include <string>
#include <vector>

namespace viewer {

struct command_line {
  enum class outcome { none, open, refused };
  outcome result = outcome::none;
  std::string path; // the file to open on the first idle pass, as given
};

/// args: the arguments after the program's name.
command_line parse_command_line(const std::vector<std::string>& args);

} // namespace viewer
