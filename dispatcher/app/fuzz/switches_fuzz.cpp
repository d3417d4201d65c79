// Fuzz target of the dispatcher's command line: the bytes are the arguments, NUL apart; any
// command line is read without a crash, and "/REGSERVER" is found exactly when it stands in it.

#include "dispatcher/app/command_line.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> arguments = zov::fuzz::arguments_of(data, size);
  const dispatcher::app::DispatcherSwitches switches = dispatcher::app::parse_switches(arguments);
  bool stands = false;
  for (const std::string& argument : arguments)
    stands = stands || argument.find("/REGSERVER") != std::string::npos;
  if (switches.register_server != stands)
    std::abort();
  return 0;
}
