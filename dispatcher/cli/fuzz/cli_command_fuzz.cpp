// Fuzz target of the command-line client's command reader: any line is read without a
// crash, and a command read has exactly the arguments its method takes.

#include "dispatcher/cli/cli_command.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const dispatcher::cli::ParseResult result = dispatcher::cli::parse_command(line);
  if (result.command && result.command->method) {
    size_t expected = 0;
    for (const char* a = result.command->method->arguments; *a; ++a)
      expected += *a != 'o';
    if (result.command->arguments.size() != expected)
      std::abort();
    for (const auto& argument : result.command->arguments)
      if (argument.variant.bytes.size() > dispatcher::cli::LargestVariant)
        std::abort();
  }
  return 0;
}
