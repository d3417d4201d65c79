#pragma once
// Builds small ELF images for the reader's tests: either class, either byte order,
// named sections with given contents.

#include "platform/loader/version_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zov::test {

struct TestSection {
  std::string name;
  std::vector<std::uint8_t> contents;
  std::uint32_t type = 1; // SHT_PROGBITS
};

struct ElfShape {
  bool elf64 = true;
  bool big_endian = false;
  bool extended_numbering = false; // count and name-table index kept in section 0
};

// Header, the sections' contents, the section-name table, then the section table.
std::vector<std::uint8_t> build_elf(const std::vector<TestSection>& sections, const ElfShape& shape);

// A version record as zov_stamp_version lays it out, in the given byte order.
std::vector<std::uint8_t> record_bytes(const VersionRecord& record, bool big_endian);

// Where the fields of an image's header lie, for tests that damage them.
struct HeaderFields {
  std::size_t table_offset_at, entry_size_at, count_at, names_index_at, word;
};
HeaderFields header_fields(bool elf64);

// Reads or writes a number in an image.
std::uint64_t get_field(const std::vector<std::uint8_t>& image, std::size_t at, std::size_t width, bool big_endian);
void put_field(std::vector<std::uint8_t>& image, std::size_t at, std::uint64_t value, std::size_t width,
               bool big_endian);

} // namespace zov::test
