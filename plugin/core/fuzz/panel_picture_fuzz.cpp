// Fuzz target of the panel picture's header reader: the fuzzer's bytes are a picture file
// (.sl). The device type read is 0 or the header's word; the name check takes any type.

#include "platform/core/fuzz/fuzz_support.h"
#include "plugin/core/c_panel_picture.h"

#include <cstddef>
#include <cstdint>
#include <string>

using zov::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = zov::fuzz::store_input(data, size);
  if (path.empty())
    return 0;
  const uint16_t code = panel_picture::read_device_code(path);
  require(code == 0 || size >= panel_picture::PictureHeaderLength);
  for (const bool new_software : {true, false}) {
    std::string name;
    if (panel_picture::device_name_for("/pictures/vorna.sl", code, new_software, name) == 0)
      require(name.size() == panel_picture::NameLength);
  }
  return 0;
}
