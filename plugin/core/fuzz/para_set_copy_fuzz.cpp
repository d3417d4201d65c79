// Fuzz target of the check of a PC copy of a parameter set (.crc) before it goes into the
// relay. The first ten bytes are the relay it goes into (set kind, device type, the four
// software-version words); the rest is the file. A copy that is taken hands over exactly the
// bytes behind its header; one that is refused hands over nothing.

#include "platform/core/fuzz/fuzz_support.h"
#include "plugin/core/c_para_file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

using zov::fuzz::require;

namespace {

constexpr std::size_t relay_size = 10;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool texts_found = [] {
    zov::fuzz::numbered_texts(); // a refusal then always has its text
    return true;
  }();
  if (size < relay_size || !texts_found)
    return 0;
  const int kind = data[0] % c_para_file::all_sets;
  const int32_t device_type = data[1];
  dt_sw_version version;
  std::memcpy(&version, data + 2, sizeof version);
  const std::string_view file(reinterpret_cast<const char*>(data + relay_size), size - relay_size);

  std::string contents = "untouched";
  const std::string refusal = c_para_file::check_set_copy_bytes(file, kind, device_type, version, contents);
  if (!refusal.empty()) {
    require(contents == "untouched");
    return 0;
  }
  require(file.size() >= c_para_file::header_size && contents == file.substr(c_para_file::header_size));
  const auto header = c_para_file::make_header(device_type, kind, version);
  require(std::memcmp(file.data(), header.data(), c_para_file::header_name.size()) == 0);
  return 0;
}
