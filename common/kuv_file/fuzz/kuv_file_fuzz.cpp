// Fuzz target of the offline parameter file reader. The first byte chooses how the rest makes
// a file, so that most inputs have the file's one size and reach past the layout check:
//   0  the rest is the file, as it stands;
//   1  the rest patches a sound file (three bytes each: where, scaled to the file, and the
//      byte), so the layout mostly holds and the check sums catch the change;
//   2  the rest is an image (identification, then changed values and keys) written by the
//      writer, so the file is sound and the reader must give back what was written, or
//      refuse a file whose keys are not the ones expected.
// A refused file leaves the caller's image as it was; a file taken reads back the same after
// it is written again.

#include "common/kuv_file/kuv_file.h"
#include "common/kuv_file/tests/kuv_test_image.h"
#include "platform/core/atomic_file.h"
#include "platform/core/fuzz/fuzz_support.h"
#include "platform/core/regular_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

using zov::fuzz::require;

namespace {

enum shape : std::uint8_t { raw = 0, patched = 1, written = 2, shapes = 3 };

const kuv_file::keys& expected_keys() {
  static const auto keys = kuv_test::make_keys();
  return *keys;
}

std::string scratch(const char* name) { return zov::fuzz::scratch_folder() + "/" + name; }

// A sound file's bytes, written once.
const std::string& sound_file() {
  static const std::string bytes = [] {
    const std::string path = scratch("sound.kuv");
    require(kuv_file::write(path, expected_keys(), *kuv_test::make_values(), kuv_test::model_t_ident(),
                            kuv_test::fixed_date));
    const zov::file_bytes file = zov::read_regular_file(path, kuv_file::file_size);
    require(file.error == 0);
    return file.bytes;
  }();
  return bytes;
}

std::string patched_file(const std::uint8_t* data, std::size_t size) {
  std::string file = sound_file();
  for (std::size_t at = 0; at + 3 <= size; at += 3) {
    const std::size_t where = (std::size_t(data[at]) << 8 | data[at + 1]) * file.size() / 0x10000;
    file[where] = static_cast<char>(data[at + 2]);
  }
  return file;
}

template <typename T>
T take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t count = std::min(sizeof value, size);
  std::memcpy(&value, data, count);
  data += count;
  size -= count;
  return value;
}

// Writes an image made from the bytes; answers whether its keys are the expected ones.
bool write_image(const std::uint8_t* data, std::size_t size, const std::string& path, kuv_file::values& image) {
  auto keys = std::make_unique<kuv_file::keys>(expected_keys());
  const kuv_file::ident ident = take<kuv_file::ident>(data, size);
  while (size >= 7) {
    const std::uint16_t position = take<std::uint16_t>(data, size);
    const std::uint8_t what = take<std::uint8_t>(data, size);
    const std::int32_t value = take<std::int32_t>(data, size);
    const int set = what % (kuv_file::protection_sets + 1);
    const bool key = what >= 0xF0;
    if (set == 0) {
      const int at = position % kuv_file::system_count;
      key ? void(keys->system[at].element = std::uint16_t(value)) : void(image.system[at] = value);
    } else {
      const int at = position % kuv_file::protection_count;
      key ? void(keys->protection[at].parameter = std::uint16_t(value)) : void(image.protection[set - 1][at] = value);
    }
  }
  require(kuv_file::write(path, *keys, image, ident, kuv_test::fixed_date));
  return keys->system == expected_keys().system && keys->protection == expected_keys().protection;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const shape chosen = shape(data[0] % shapes);
  ++data;
  --size;
  std::string path = scratch("input.kuv");
  static const auto sentinel = kuv_test::make_values(-77);
  auto written_image = std::make_unique<kuv_file::values>(*kuv_test::make_values());
  bool written_keys_expected = false;
  if (chosen == raw)
    path = zov::fuzz::store_input(data, size);
  else if (chosen == patched)
    require(zov::replace_file(path, patched_file(data, size)) == 0);
  else
    written_keys_expected = write_image(data, size, path, *written_image);
  if (path.empty())
    return 0;

  auto image = std::make_unique<kuv_file::values>(*sentinel);
  kuv_file::ident ident{9, 9, 9, 9, 9, 9, 9};
  const kuv_file::read_result result = kuv_file::read(path, expected_keys(), *image, ident);
  if (chosen == written)
    require(result == (written_keys_expected ? kuv_file::read_result::done : kuv_file::read_result::other_keys));
  if (result != kuv_file::read_result::done) {
    require(image->system == sentinel->system && image->protection == sentinel->protection);
    require(ident.device_type == 9 && ident.major == 9);
    return 0;
  }
  if (chosen == written)
    require(image->system == written_image->system && image->protection == written_image->protection);
  const std::string again = scratch("again.kuv");
  require(kuv_file::write(again, expected_keys(), *image, ident, kuv_test::fixed_date));
  auto second = std::make_unique<kuv_file::values>();
  kuv_file::ident second_ident;
  require(kuv_file::read(again, expected_keys(), *second, second_ident) == kuv_file::read_result::done);
  require(second->system == image->system && second->protection == image->protection);
  require(second_ident.device_type == ident.device_type && second_ident.bugfix == ident.bugfix);
  return 0;
}
