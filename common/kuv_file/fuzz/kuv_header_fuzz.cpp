// Fuzz target of the identification of offline parameter files (.kuv): the fuzzer's bytes
// are the file. Each read answers 1 with its values or 0 with the outputs untouched.

#include "common/kuv_file/c_kuv_file_header.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>

using zov::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = zov::fuzz::store_input(data, size);
  if (path.empty())
    return 0;
  const c_kuv_file_header header;
  uint32_t type = 77;
  dt_sw_version version{1, 2, 3, 4};
  if (!header.read_device_ident(path.c_str(), type, version))
    require(type == 77 && version.ss == 1 && version.major == 2 && version.minor == 3 && version.bugfix == 4);
  else
    require(version.ss == 0);
  uint16_t data_version = 55;
  if (!header.read_range_count(path.c_str(), data_version))
    require(data_version == 55);
  return 0;
}
