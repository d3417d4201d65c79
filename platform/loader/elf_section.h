#pragma once
// Reads one named section of an ELF file (32 or 64 bit, either byte order) without loading
// it. The file is outside input: every offset, size and count is checked against its size.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

enum class ElfError {
  None,
  CannotOpen, // the file cannot be opened or is no regular file
  NotElf,     // the file does not begin as an ELF file does
  Truncated,  // the file ends before what its headers describe
  Damaged,    // the headers contradict themselves
  NotFound,   // no section of that name
};

// Copies `size` bytes at `offset` of an image into `out`; false when they cannot be read.
using ImageReader = std::function<bool(std::uint64_t offset, void* out, std::size_t size)>;

struct ElfSection {
  ElfError error = ElfError::None;
  std::string message;             // why, when error is set
  std::vector<std::uint8_t> bytes; // the section's first bytes (see read_elf_section)
  bool big_endian = false;         // the byte order of the file
};

// Finds the section `name` in an image of `image_size` bytes and reads its first
// `max_bytes` bytes (fewer when the section is smaller).
ElfSection read_elf_section(const ImageReader& read, std::uint64_t image_size, std::string_view name,
                            std::size_t max_bytes);

// The same for an image in memory and for a file.
ElfSection read_elf_section(std::span<const std::uint8_t> image, std::string_view name, std::size_t max_bytes);
ElfSection read_elf_section(const std::string& path, std::string_view name, std::size_t max_bytes);

} // namespace zov
