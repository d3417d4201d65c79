// Fuzz target of the offline parameter file reader: the fuzzer's bytes are a .kuv file. A
// refused file leaves the caller's image as it was; a file taken reads back the same after
// it is written again.

#include "common/kuv_file/kuv_file.h"
#include "common/kuv_file/tests/kuv_test_image.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

using zov::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = zov::fuzz::store_input(data, size);
  if (path.empty())
    return 0;
  static const auto keys = kuv_test::make_keys();
  static const auto sentinel = kuv_test::make_values(-77);
  auto image = std::make_unique<kuv_file::values>(*sentinel);
  kuv_file::ident ident{9, 9, 9, 9, 9, 9, 9};
  if (kuv_file::read(path, *keys, *image, ident) != kuv_file::read_result::done) {
    require(image->system == sentinel->system && image->protection == sentinel->protection);
    require(ident.device_type == 9 && ident.major == 9);
    return 0;
  }
  require(size == kuv_file::file_size);
  const std::string again = path + ".again";
  require(kuv_file::write(again, *keys, *image, ident, kuv_test::fixed_date));
  auto second = std::make_unique<kuv_file::values>();
  kuv_file::ident second_ident;
  require(kuv_file::read(again, *keys, *second, second_ident) == kuv_file::read_result::done);
  require(second->system == image->system && second->protection == image->protection);
  require(second_ident.device_type == ident.device_type && second_ident.bugfix == ident.bugfix);
  return 0;
}
