// Fuzz target of the editor's command line: the bytes are the arguments, NUL apart; any command
// line is read without a crash, master mode is on exactly when "--master" stands in it, and the
// drawing is the first argument that is no switch ("-...", "/x" or "/pt"), or none.

#include "editor/app/command_line.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using zov::fuzz::require;

namespace {

bool names_a_drawing(const std::string& argument) {
  const bool print_to = argument.size() == 3 && argument[0] == '/' && (argument[1] | 0x20) == 'p' && (argument[2] | 0x20) == 't';
  return !argument.empty() && argument.front() != '-' && !(argument.front() == '/' && argument.size() == 2) && !print_to;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> arguments = zov::fuzz::arguments_of(data, size);
  const pentrix::PentrixCommandLine line = pentrix::parse_command_line(arguments);
  require(line.master_mode == (std::find(arguments.begin(), arguments.end(), pentrix::master_switch) != arguments.end()));
  const auto drawing = std::find_if(arguments.begin(), arguments.end(), names_a_drawing);
  require(line.file == (drawing == arguments.end() ? std::string() : *drawing));
  return 0;
}
