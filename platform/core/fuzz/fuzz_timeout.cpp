// Compiled into each libFuzzer program: its time limit for one input (ZOV_FUZZ_TIMEOUT
// seconds) holds unless the command line names another, so a slow input is a finding as
// a crash is, however the program is started.

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if (std::strncmp((*argv)[i], "-timeout=", 9) == 0)
      return 0;
  static std::string timeout = "-timeout=" + std::to_string(ZOV_FUZZ_TIMEOUT);
  static std::vector<char*> arguments((*argv), (*argv) + *argc);
  arguments.insert(arguments.begin() + 1, timeout.data());
  arguments.push_back(nullptr);
  *argv = arguments.data();
  *argc += 1;
  return 0;
}
