/*
 * Finds an ELF section by name and copies its first bytes, fetching just the headers, names and
 * contents it needs through a reader callback. The file and memory overloads wrap their source in
 * such a callback and pass it to the general one, which runs an ElfImage over it. There the
 * identification picks the field layout and byte order, the header gives the section table, and
 * the table is searched by name. Failures inside travel as ParseError and leave as an ElfSection
 * with error and message set.
 */
#include "platform/loader/elf_section.h"
#include "platform/core/file_descriptor.h"
#include "platform/core/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

constexpr std::uint8_t ElfMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr std::size_t IdentificationSize = 16;
constexpr std::size_t ClassAt = 4, ByteOrderAt = 5;
constexpr std::uint32_t SectionWithoutContents = 8; // SHT_NOBITS
constexpr std::uint64_t ExtendedIndex = 0xFFFF;     // SHN_XINDEX: the real value is in section 0
// Bounds the table size too: with an entry size of 16 bits, count times entry size stays below
// 2^36 and cannot overflow.
constexpr std::uint64_t MaxSections = 1u << 20;

// Where the fields this reader needs lie in the two classes of ELF files.
struct Layout {
  std::size_t header_size;
  std::size_t table_offset_at, entry_size_at, count_at, names_index_at;
  std::size_t word; // width of offsets and sizes
  std::size_t section_header_size;
  std::size_t sh_offset_at, sh_size_at, sh_link_at;
};
// The header sizes (52 and 64) and section header sizes (40 and 64) must not exceed the 64-byte
// buffers in read_header and section_header.
constexpr Layout Elf32{52, 0x20, 0x2E, 0x30, 0x32, 4, 40, 16, 20, 24};
constexpr Layout Elf64{64, 0x28, 0x3A, 0x3C, 0x3E, 8, 64, 24, 32, 40};

struct SectionHeader {
  std::uint32_t name = 0; // offset in the section-name table
  std::uint32_t type = 0;
  std::uint64_t offset = 0, size = 0;
  std::uint32_t link = 0;
};

struct ParseError {
  ElfError error;
  std::string message;
};

class ElfImage {
public:
  // The reader is held by reference, so it must outlive the image.
  ElfImage(const ImageReader& read, std::uint64_t size) : m_read(read), m_size(size) {}

  // The first max_bytes of the section `name`; throws ParseError.
  std::vector<std::uint8_t> section(std::string_view name, std::size_t max_bytes) {
    read_identification();
    read_header();
    const SectionHeader names = section_header(m_names_index);
    require_contents(names, "section-name table");
    // The first section of that name wins; later ones with the same name are not looked at.
    for (std::uint64_t i = 0; i < m_section_count; ++i) {
      const SectionHeader header = section_header(i);
      if (has_name(names, header, name))
        return contents(header, max_bytes);
    }
    throw ParseError{ElfError::NotFound, "no section " + std::string(name)};
  }

  bool big_endian() const { return m_big_endian; }

private:
  void read_identification() {
    std::uint8_t ident[IdentificationSize] = {};
    // A short file is read as far as it goes, so that the error fits: 3 bytes give NotElf, 10
    // bytes with the right magic give Truncated.
    const std::size_t available = std::size_t(std::min<std::uint64_t>(m_size, IdentificationSize));
    read_at(0, ident, available);
    if (available < sizeof ElfMagic || std::memcmp(ident, ElfMagic, sizeof ElfMagic) != 0)
      throw ParseError{ElfError::NotElf, "not an ELF file"};
    if (available < IdentificationSize)
      throw ParseError{ElfError::Truncated, "truncated ELF header"};
    if (ident[ClassAt] != 1 && ident[ClassAt] != 2)
      throw ParseError{ElfError::Damaged, "unknown ELF class"};
    if (ident[ByteOrderAt] != 1 && ident[ByteOrderAt] != 2)
      throw ParseError{ElfError::Damaged, "unknown ELF byte order"};
    m_layout = ident[ClassAt] == 1 ? &Elf32 : &Elf64;
    m_big_endian = ident[ByteOrderAt] == 2;
  }

  void read_header() {
    std::uint8_t header[64];
    read_at(0, header, m_layout->header_size);
    m_table_offset = field(header + m_layout->table_offset_at, m_layout->word);
    m_entry_size = field(header + m_layout->entry_size_at, 2);
    m_section_count = field(header + m_layout->count_at, 2);
    m_names_index = field(header + m_layout->names_index_at, 2);
    if (m_table_offset == 0)
      throw ParseError{ElfError::NotFound, "no section table"};
    // Larger entries are accepted: section_header steps by the file's entry size but reads only
    // the fields of the known layout.
    if (m_entry_size < m_layout->section_header_size)
      throw ParseError{ElfError::Damaged, "section header entries too small"};
    // Must come before the check, which needs the real count and names index rather than their
    // placeholders.
    read_extended_counts();
    check_section_table();
  }

  // Files with very many sections keep the count and the name-table index in section 0.
  void read_extended_counts() {
    if (m_section_count != 0 && m_names_index != ExtendedIndex)
      return;
    // The table is not checked yet at this point; read_at alone keeps this read inside the file.
    const SectionHeader first = section_header(0);
    if (m_section_count == 0)
      m_section_count = first.size;
    if (m_names_index == ExtendedIndex)
      m_names_index = first.link;
  }

  void check_section_table() {
    if (m_section_count == 0)
      throw ParseError{ElfError::NotFound, "no sections"};
    // Tested before the multiplication below, since a count taken from section 0 can be as wide as
    // 64 bits.
    if (m_section_count > MaxSections)
      throw ParseError{ElfError::Damaged, "too many sections"};
    if (!fits(m_table_offset, m_section_count * m_entry_size))
      throw ParseError{ElfError::Truncated, "section table beyond the end of the file"};
    if (m_names_index == 0)
      throw ParseError{ElfError::NotFound, "no section names"};
    if (m_names_index >= m_section_count)
      throw ParseError{ElfError::Damaged, "section-name table index out of range"};
  }

  SectionHeader section_header(std::uint64_t index) {
    std::uint8_t entry[64];
    const Layout& l = *m_layout;
    // The sum cannot wrap for an index below the count, because check_section_table has found the
    // whole table inside the file. Index 0 is also good before that check.
    read_at(m_table_offset + index * m_entry_size, entry, l.section_header_size);
    return {std::uint32_t(field(entry, 4)), std::uint32_t(field(entry + 4, 4)), field(entry + l.sh_offset_at, l.word),
            field(entry + l.sh_size_at, l.word), std::uint32_t(field(entry + l.sh_link_at, 4))};
  }

  void require_contents(const SectionHeader& header, const char* what) {
    // Such a section takes no room in the file, so its offset and size do not describe bytes that
    // could be read.
    if (header.type == SectionWithoutContents)
      throw ParseError{ElfError::Damaged, std::string(what) + " has no contents"};
    // The whole section must lie in the file, even when the caller asks for only its first bytes.
    if (!fits(header.offset, header.size))
      throw ParseError{ElfError::Truncated, std::string(what) + " beyond the end of the file"};
  }

  bool has_name(const SectionHeader& names, const SectionHeader& header, std::string_view name) {
    const std::uint64_t length = name.size() + 1; // with its terminator
    // The first test keeps the subtraction from wrapping. In a 10-byte table, ".text" needs 6
    // bytes with its terminator: offset 4 leaves 6 and passes, offset 5 leaves 5 and is no match.
    if (header.name > names.size || length > names.size - header.name)
      return false;
    std::string stored(length, '\0');
    read_at(names.offset + header.name, stored.data(), length);
    // The terminator makes the match exact: looking for ".text" in ".text.hot" reads ".text." and
    // fails on the last byte.
    return stored.back() == '\0' && std::string_view(stored.data(), name.size()) == name;
  }

  std::vector<std::uint8_t> contents(const SectionHeader& header, std::size_t max_bytes) {
    require_contents(header, "section");
    // The buffer is sized only after the section is known to fit, so a false size in the header
    // cannot cause a huge allocation.
    std::vector<std::uint8_t> bytes(std::size_t(std::min<std::uint64_t>(header.size, max_bytes)));
    read_at(header.offset, bytes.data(), bytes.size());
    return bytes;
  }

  // Subtracts instead of adding, since offset + size could wrap. With a file of 100 bytes, offset
  // 90 and size 20 fail because only 10 remain.
  bool fits(std::uint64_t offset, std::uint64_t size) const { return offset <= m_size && size <= m_size - offset; }

  void read_at(std::uint64_t offset, void* out, std::size_t size) {
    if (!fits(offset, size))
      throw ParseError{ElfError::Truncated, "ELF file truncated"};
    // An empty read never reaches the reader, so an empty section succeeds even where its buffer
    // has no storage.
    if (size > 0 && !m_read(offset, out, size))
      throw ParseError{ElfError::Truncated, "ELF file cannot be read to its end"};
  }

  std::uint64_t field(const std::uint8_t* at, std::size_t width) const {
    std::uint64_t value = 0;
    // Takes the most significant byte first, whatever the file's order. The little-endian bytes 34
    // 12 are read from index 1 down to 0 and give 0x1234.
    for (std::size_t i = 0; i < width; ++i)
      value = (value << 8) | at[m_big_endian ? i : width - 1 - i];
    return value;
  }

  const ImageReader& m_read;
  const std::uint64_t m_size;
  const Layout* m_layout = nullptr;
  bool m_big_endian = false;
  std::uint64_t m_table_offset = 0, m_entry_size = 0, m_section_count = 0, m_names_index = 0;
};


bool read_fully(int fd, std::uint64_t offset, void* out, std::size_t size) {
  auto* dst = static_cast<char*>(out);
  while (size > 0) {
    // pread may deliver less than asked, so the loop goes on from where it stopped. A result of 0
    // is the end of the file and counts as failure, since the caller wants all the bytes.
    const ssize_t n = ::pread(fd, dst, size, off_t(offset));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    dst += n;
    offset += std::uint64_t(n);
    size -= std::size_t(n);
  }
  return true;
}

ElfSection failure(ElfError error, std::string message) {
  ElfSection result;
  result.error = error;
  result.message = std::move(message);
  return result;
}

} // namespace

ElfSection read_elf_section(const ImageReader& read, std::uint64_t image_size, std::string_view name,
                            std::size_t max_bytes) {
  ElfImage image(read, image_size);
  try {
    ElfSection result;
    result.bytes = image.section(name, max_bytes);
    result.big_endian = image.big_endian();
    return result;
  } catch (const ParseError& e) {
    // Builds a fresh result, so a failed read carries no bytes.
    return failure(e.error, e.message);
  }
}

ElfSection read_elf_section(std::span<const std::uint8_t> image, std::string_view name, std::size_t max_bytes) {
  const ImageReader read = [image](std::uint64_t offset, void* out, std::size_t size) {
    // Repeats the bounds test of ElfImage in a form that cannot wrap, so the callback holds by
    // itself for whatever offset it is given.
    if (offset > image.size() || size > image.size() - offset)
      return false;
    std::memcpy(out, image.data() + offset, size);
    return true;
  };
  return read_elf_section(read, image.size(), name, max_bytes);
}

ElfSection read_elf_section(const std::string& path, std::string_view name, std::size_t max_bytes) {
  FileDescriptor fd(open_regular_file(path));
  if (fd.get() < 0)
    return failure(ElfError::CannotOpen, errno == EISDIR || errno == EINVAL
                                             ? std::string("not a regular file")
                                             : std::string("cannot open: ") + std::strerror(errno));
  struct stat info{};
  if (::fstat(fd.get(), &info) != 0)
    return failure(ElfError::CannotOpen, std::string("cannot open: ") + std::strerror(errno));
  const ImageReader read = [&fd](std::uint64_t offset, void* out, std::size_t size) {
    return read_fully(fd.get(), offset, out, size);
  };
  // The size is taken once. If the file shrinks afterwards, pread meets its end early and the
  // result is Truncated.
  return read_elf_section(read, std::uint64_t(info.st_size), name, max_bytes);
}

} // namespace zov
