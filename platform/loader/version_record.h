#pragma once
// The version record every program and library carries (stamped by zov_stamp_version into
// the ELF section ".zov_version"), read from the file without loading it.

#include "platform/loader/elf_section.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zov {

// The record as it lies in the section, in the byte order of its file.
struct VersionRecordImage {
  char magic[8]; // "ZOVVER1"
  std::uint16_t version[4];
  std::uint16_t language;
  std::uint16_t reserved;
  char description[64];
  char copyright[64];
};
static_assert(sizeof(VersionRecordImage) == 148);

inline constexpr char VersionRecordSection[] = ".zov_version";
inline constexpr char VersionRecordMagic[8] = "ZOVVER1";

using FileVersion = std::array<std::uint16_t, 4>;

struct VersionRecord {
  FileVersion version{};     // major, minor, release, build
  std::uint16_t language = 0; // Windows language id (1031 German, 1033 English)
  std::string description;
  std::string copyright;
};

struct VersionRecordResult {
  std::optional<VersionRecord> record;
  ElfError error = ElfError::None; // Damaged also for a record with a wrong magic or size
  std::string message;             // why, when there is no record
};

VersionRecordResult read_version_record(const std::string& path);
VersionRecordResult read_version_record(std::span<const std::uint8_t> image);

// The record of the program or library file that contains `address`.
VersionRecordResult version_record_of(const void* address);

// "a.b.c.d"
std::string format_version(const FileVersion& version);

} // namespace zov
