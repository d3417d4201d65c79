/*
 * Lays out ELF images in memory, in either class and byte order. build_elf reserves a zeroed
 * header, appends the sections' contents while noting where each one lands, then adds the name
 * table and the section table, and fills in the header last, when the offsets and counts are
 * known. Multi-byte numbers go through put_field, so one flag decides the byte order of the whole
 * image.
 */
#include "platform/loader/tests/elf_builder.h"

#include <algorithm>
#include <cstring>

namespace zov::test {
namespace {

constexpr std::uint32_t StringTable = 3; // SHT_STRTAB

// What a section header needs to know about contents already in the image; `name` is an offset
// into the name table, not an index.
struct Placed {
  std::uint32_t name;
  std::uint32_t type;
  std::uint64_t offset, size;
  std::uint32_t link;
};

void append(std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& bytes) {
  image.insert(image.end(), bytes.begin(), bytes.end());
}

void write_header(std::vector<std::uint8_t>& image, const ElfShape& shape, std::uint64_t table_offset,
                  std::uint64_t count, std::uint64_t names_index) {
  const bool be = shape.big_endian;
  const std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', std::uint8_t(shape.elf64 ? 2 : 1), std::uint8_t(be ? 2 : 1), 1};
  std::memcpy(image.data(), ident, sizeof ident);
  put_field(image, 16, 1, 2, be); // relocatable
  put_field(image, 20, 1, 4, be); // version
  const HeaderFields f = header_fields(shape.elf64);
  put_field(image, f.table_offset_at, table_offset, f.word, be);
  put_field(image, f.entry_size_at, shape.elf64 ? 64 : 40, 2, be);
  // With extended numbering the header holds 0 and 0xFFFF, the ELF marks that send a reader to
  // section 0 for the real count and name-table index.
  put_field(image, f.count_at, shape.extended_numbering ? 0 : count, 2, be);
  put_field(image, f.names_index_at, shape.extended_numbering ? 0xFFFF : names_index, 2, be);
}

void write_section_header(std::vector<std::uint8_t>& image, const ElfShape& shape, const Placed& s) {
  const std::size_t at = image.size();
  const bool be = shape.big_endian;
  const std::size_t word = shape.elf64 ? 8 : 4;
  image.resize(at + (shape.elf64 ? 64 : 40));
  put_field(image, at, s.name, 4, be);
  put_field(image, at + 4, s.type, 4, be);
  put_field(image, at + (shape.elf64 ? 24 : 16), s.offset, word, be);
  put_field(image, at + (shape.elf64 ? 32 : 20), s.size, word, be);
  put_field(image, at + (shape.elf64 ? 40 : 24), s.link, 4, be);
}

} // namespace

HeaderFields header_fields(bool elf64) {
  return elf64 ? HeaderFields{0x28, 0x3A, 0x3C, 0x3E, 8} : HeaderFields{0x20, 0x2E, 0x30, 0x32, 4};
}

std::uint64_t get_field(const std::vector<std::uint8_t>& image, std::size_t at, std::size_t width, bool big_endian) {
  std::uint64_t value = 0;
  // Takes the most significant byte first: the little-endian bytes 34 12 are read from the back
  // and give 0x1234. at() throws when the field does not fit in the image.
  for (std::size_t i = 0; i < width; ++i)
    value = (value << 8) | image.at(at + (big_endian ? i : width - 1 - i));
  return value;
}

void put_field(std::vector<std::uint8_t>& image, std::size_t at, std::uint64_t value, std::size_t width,
               bool big_endian) {
  // Here i counts from the least significant byte. Higher bytes that do not fit the width are
  // dropped, so ~0 written with width 4 becomes 0xFFFFFFFF.
  for (std::size_t i = 0; i < width; ++i)
    image.at(at + (big_endian ? width - 1 - i : i)) = std::uint8_t(value >> (8 * i));
}

std::vector<std::uint8_t> build_elf(const std::vector<TestSection>& sections, const ElfShape& shape) {
  std::vector<std::uint8_t> image(shape.elf64 ? 64 : 52, 0);
  // The leading zero byte makes offset 0 the empty name, which the null section uses.
  std::vector<std::uint8_t> names(1, 0);
  std::vector<Placed> placed;
  for (const TestSection& s : sections) {
    // names.size() is the offset at which this name is about to start: after ".a" at 1, the next
    // name starts at 4.
    placed.push_back({std::uint32_t(names.size()), s.type, image.size(), s.contents.size(), 0});
    names.insert(names.end(), s.name.begin(), s.name.end());
    names.push_back(0);
    append(image, s.contents);
  }
  const std::string table_name = ".shstrtab";
  // The name table lists its own name too, so its size stays 0 here until that name has been
  // added.
  placed.push_back({std::uint32_t(names.size()), StringTable, image.size(), 0, 0});
  names.insert(names.end(), table_name.begin(), table_name.end());
  names.push_back(0);
  placed.back().size = names.size();
  append(image, names);

  const std::uint64_t count = placed.size() + 1; // with the null section 0
  // The null section shifts the placed ones up by one, and the name table was placed last. With
  // one test section, placed holds 2 entries, the count is 3 and the name table is section 2.
  const std::uint64_t names_index = placed.size();
  const std::uint64_t table_offset = image.size();
  // Section 0 is all zeros unless extended numbering puts the count in its size and the name-table
  // index in its link.
  Placed first{0, 0, 0, shape.extended_numbering ? count : 0, shape.extended_numbering ? std::uint32_t(names_index) : 0};
  write_section_header(image, shape, first);
  for (const Placed& s : placed)
    write_section_header(image, shape, s);
  write_header(image, shape, table_offset, count, names_index);
  return image;
}

std::vector<std::uint8_t> record_bytes(const VersionRecord& record, bool big_endian) {
  // The zero fill also pads the texts: at most 64 bytes of each are copied, and a shorter one is
  // followed by zeros.
  std::vector<std::uint8_t> bytes(sizeof(VersionRecordImage), 0);
  std::memcpy(bytes.data(), VersionRecordMagic, sizeof VersionRecordMagic);
  for (std::size_t i = 0; i < 4; ++i)
    put_field(bytes, offsetof(VersionRecordImage, version) + 2 * i, record.version[i], 2, big_endian);
  put_field(bytes, offsetof(VersionRecordImage, language), record.language, 2, big_endian);
  std::memcpy(bytes.data() + offsetof(VersionRecordImage, description), record.description.data(),
              std::min<std::size_t>(record.description.size(), 64));
  std::memcpy(bytes.data() + offsetof(VersionRecordImage, copyright), record.copyright.data(),
              std::min<std::size_t>(record.copyright.size(), 64));
  return bytes;
}

} // namespace zov::test
