/*
 * Turns the version section of an ELF file or in-memory image into a VersionRecord. Both
 * read_version_record overloads pass what read_elf_section returns to decode, which checks the
 * error, the size and the mark before filling a record. version_record_of turns an address into a
 * path and then takes the path route. A failure comes back as a result without a record, carrying
 * an error code and a message.
 */
#include "platform/loader/version_record.h"

#include "platform/loader/module_path.h"

#include <cstddef>
#include <cstring>

namespace zov {
namespace {

std::uint16_t decode_u16(const std::uint8_t* at, bool big_endian) {
  // Combining single bytes keeps the host's byte order out of it: 01 02 gives 0x0102 (258) from a
  // big-endian file and 0x0201 (513) otherwise.
  return big_endian ? std::uint16_t(at[0] << 8 | at[1]) : std::uint16_t(at[1] << 8 | at[0]);
}

std::string decode_text(const char* text, std::size_t capacity) {
  // A text that fills its field has no terminating zero; its length is then the capacity, so
  // reading stops at the field's end.
  const void* end = std::memchr(text, '\0', capacity);
  return std::string(text, end ? static_cast<const char*>(end) - text : capacity);
}

VersionRecordResult record_failure(ElfError error, std::string message) {
  VersionRecordResult result;
  result.error = error;
  result.message = std::move(message);
  return result;
}

VersionRecordResult decode(const ElfSection& section) {
  if (section.error == ElfError::NotFound)
    return record_failure(section.error, "no version record");
  if (section.error != ElfError::None)
    return record_failure(section.error, section.message);
  VersionRecordImage image;
  // Must precede the memcpy, which reads sizeof image bytes. A longer section passes and its extra
  // bytes are ignored.
  if (section.bytes.size() < sizeof image)
    return record_failure(ElfError::Damaged, "version record too small");
  std::memcpy(&image, section.bytes.data(), sizeof image);
  if (std::memcmp(image.magic, VersionRecordMagic, sizeof image.magic) != 0)
    return record_failure(ElfError::Damaged, "version record without its mark");

  const auto* raw = section.bytes.data();
  VersionRecord record;
  // Numbers come from the raw bytes because the fields of image would be read in the host's byte
  // order. version starts at offset 8, so i = 3 reads bytes 14 and 15.
  for (std::size_t i = 0; i < record.version.size(); ++i)
    record.version[i] = decode_u16(raw + offsetof(VersionRecordImage, version) + 2 * i, section.big_endian);
  record.language = decode_u16(raw + offsetof(VersionRecordImage, language), section.big_endian);
  record.description = decode_text(image.description, sizeof image.description);
  record.copyright = decode_text(image.copyright, sizeof image.copyright);
  return {record, ElfError::None, {}};
}

VersionRecordResult with_path(VersionRecordResult result, const std::string& path) {
  if (!result.record)
    result.message = path + ": " + result.message;
  return result;
}

} // namespace

VersionRecordResult read_version_record(const std::string& path) {
  return with_path(decode(read_elf_section(path, VersionRecordSection, sizeof(VersionRecordImage))), path);
}

VersionRecordResult read_version_record(std::span<const std::uint8_t> image) {
  return decode(read_elf_section(image, VersionRecordSection, sizeof(VersionRecordImage)));
}

VersionRecordResult version_record_of(const void* address) {
  const std::string path = module_path_of(address);
  if (path.empty())
    return record_failure(ElfError::CannotOpen, "no module at that address");
  return read_version_record(path);
}

std::string format_version(const FileVersion& version) {
  return std::to_string(version[0]) + '.' + std::to_string(version[1]) + '.' + std::to_string(version[2]) + '.' +
         std::to_string(version[3]);
}

} // namespace zov
