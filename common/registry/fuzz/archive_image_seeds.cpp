// Writes archive images of every kind of collection with the suite's writer, as seeds of the
// fuzz target, with strings of both short length prefixes.
// Usage: archive_image_fuzz_seed_writer <folder>

#include "common/registry/archive_image.h"
#include "common/registry/registry_types.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <string>
#include <string_view>

namespace {

bool write(const std::string& path, const std::vector<uint8_t>& image) {
  return zov::fuzz::write_file(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

bool write_all(const std::string& folder) {
  const CStringList recent = {"C:\\Data_Halvane\\Relay 1.kuv", "", std::string(300, 'x')};
  const CStringArray names = {"KUV1_T", "Ger\xE4t"};
  const CDWordArray rectangle = {10, 400, 20, 600, 0};
  const CWordArray words = {0, 1, 0xFFFF};
  const CByteArray bytes = {0, 0x7F, 0x80, 0xFF};
  return write(folder + "recent_files", zov::store_archive_image(recent)) &&
         write(folder + "names", zov::store_archive_image(names)) &&
         write(folder + "rectangle", zov::store_archive_image(rectangle)) &&
         write(folder + "words", zov::store_archive_image(words)) &&
         write(folder + "bytes", zov::store_archive_image(bytes));
}

} // namespace

int main(int argc, char** argv) { return zov::fuzz::write_seeds(argc, argv, write_all); }
