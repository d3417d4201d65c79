// Fuzz target of the ELF section reader and the version record on it: the fuzzer's bytes are
// a program or library file. Read from memory and from the file alike, it gives a record or
// an error, never a crash or a read outside the image, and a section no larger than asked.

#include "platform/core/fuzz/fuzz_support.h"
#include "platform/loader/version_record.h"

#include <cstddef>
#include <cstdint>
#include <span>

using zov::fuzz::require;

namespace {

constexpr std::size_t most_bytes = 4096;

void check_sections(std::span<const std::uint8_t> image) {
  for (const char* name : {".zov_version", ".shstrtab", ".text", ""}) {
    const zov::ElfSection section = zov::read_elf_section(image, name, most_bytes);
    require(section.bytes.size() <= most_bytes);
    require((section.error == zov::ElfError::None) == section.message.empty());
    require(section.error == zov::ElfError::None || section.bytes.empty());
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> image(data, size);
  check_sections(image);

  const zov::VersionRecordResult in_memory = zov::read_version_record(image);
  require(in_memory.record.has_value() == (in_memory.error == zov::ElfError::None));
  if (in_memory.record) {
    require(in_memory.record->description.size() <= sizeof(zov::VersionRecordImage::description));
    require(in_memory.record->copyright.size() <= sizeof(zov::VersionRecordImage::copyright));
  }

  const std::string path = zov::fuzz::store_input(data, size);
  if (path.empty())
    return 0;
  const zov::VersionRecordResult from_file = zov::read_version_record(path);
  require(from_file.error == in_memory.error);
  if (in_memory.record) {
    require(from_file.record->version == in_memory.record->version);
    require(from_file.record->language == in_memory.record->language);
    require(from_file.record->description == in_memory.record->description);
    require(from_file.record->copyright == in_memory.record->copyright);
  }
  return 0;
}
