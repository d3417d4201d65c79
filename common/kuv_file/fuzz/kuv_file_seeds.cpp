// Writes seeds of the offline parameter file reader's fuzz target (see kuv_file_fuzz.cpp for
// the shapes): files a save writes, as they stand; patches of a sound file in the title, the
// identification, a value and a check sum; and images with changed values, with a changed
// identification, and with a key that is not the expected one.
// Usage: kuv_file_fuzz_seed_writer <folder>

#include "common/kuv_file/kuv_file.h"
#include "common/kuv_file/tests/kuv_test_image.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "platform/core/regular_file.h"

#include <cstdio>
#include <string>

namespace {

using namespace std::string_literals;

bool write_raw(const std::string& folder, const std::string& name, const kuv_file::values& image,
               const kuv_file::ident& ident, const char* date) {
  const std::string path = folder + name + ".tmp";
  if (!kuv_file::write(path, *kuv_test::make_keys(), image, ident, date))
    return false;
  const zov::file_bytes file = zov::read_regular_file(path, kuv_file::file_size);
  std::remove(path.c_str());
  return file.error == 0 && zov::fuzz::write_file(folder + name, "\x00"s + file.bytes);
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    const kuv_file::ident older{0, 3, 2, 9, 1, 0, 0};
    const std::string ident = "\x01\x00\x00\x00\x06\x00\x00\x00\x03\x00\x00\x00\x02\x00\x02\x01\x04\x03\x00\x00"s; // with the record's padding
    return write_raw(folder, "model_t", *kuv_test::make_values(), kuv_test::model_t_ident(), kuv_test::fixed_date) &&
           write_raw(folder, "older", *kuv_test::make_values(12345), older, "") &&
           zov::fuzz::write_file(folder + "patch_title", "\x01\x00\x20Z"s) &&
           zov::fuzz::write_file(folder + "patch_ident_and_value", "\x01\x00\xA0\x07\x10\x00\x00"s) &&
           zov::fuzz::write_file(folder + "patch_last_check", "\x01\xFF\xFF\x00"s) &&
           zov::fuzz::write_file(folder + "values", "\x02"s + ident + "\x05\x00\x00\x2A\x00\x00\x00"s +
                                                         "\x01\x02\x03\x00\x00\x00\x80"s) &&
           zov::fuzz::write_file(folder + "other_ident", "\x02"s + std::string(20, '\x7F')) &&
           zov::fuzz::write_file(folder + "other_key", "\x02"s + ident + "\x09\x00\xF1\x63\x00\x00\x00"s);
  });
}
