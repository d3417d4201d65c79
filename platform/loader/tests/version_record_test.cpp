/*
 * Reads version records from built files, from the modules of the running process and from images
 * made in memory, and compares them with known values. Damaged input comes in two kinds: a real
 * module cut or altered on disk, and a built image with one header field changed. In both, the
 * reader must return the exact error expected and a message, and no record. The built images are
 * run through six shapes of class, byte order and section numbering, which share the same
 * expectations.
 */
#include "platform/loader/version_record.h"

#include "platform/loader/module_path.h"
#include "platform/loader/tests/elf_builder.h"
#include "platform/loader/tests/loader_test_support.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace zov {
namespace {

FileVersion parse_version(const std::string& text) {
  FileVersion v{};
  // sscanf returns how many numbers it read. A text with fewer than four fails the calling test,
  // but the function still returns, with zeros for the numbers not read.
  EXPECT_EQ(std::sscanf(text.c_str(), "%hu.%hu.%hu.%hu", &v[0], &v[1], &v[2], &v[3]), 4) << text;
  return v;
}

TEST(VersionRecord, IsReadFromBuiltFiles) {
  struct Case { std::string path; FileVersion version; std::uint16_t language; const char* description; };
  // The first version comes from the build, so it is parsed from the same macro; the other two are
  // fixed. The last file is the running test program itself.
  const Case cases[] = {
      {test::fixture("test_module.so"), parse_version(ZOV_TEST_BUILD_VERSION), 1031, "loader_test_module"},
      {test::fixture("test_module_v2.so"), {1, 2, 3, 4}, 1033, "Test module two"},
      {executable_path(), {3, 1, 4, 1}, 1033, "platform_loader_tests"},
  };
  for (const Case& c : cases) {
    const VersionRecordResult result = read_version_record(c.path);
    // Must be an ASSERT: the lines below dereference the record, which is empty after a failure.
    ASSERT_TRUE(result.record) << result.message;
    EXPECT_EQ(result.record->version, c.version) << c.path;
    EXPECT_EQ(result.record->language, c.language) << c.path;
    EXPECT_EQ(result.record->description, c.description);
    EXPECT_EQ(result.record->copyright, ZOV_TEST_COPYRIGHT);
  }
}

TEST(VersionRecord, ReadingDoesNotLoadTheModule) {
  const std::string path = test::fixture("test_module_v2.so");
  ASSERT_TRUE(read_version_record(path).record);
  // Two separate traces of a load: the variable would show that the module's code ran, the memory
  // map that its file was brought in as a library.
  EXPECT_EQ(std::getenv("ZOV_TEST_MODULE_V2_LOADED"), nullptr);
  EXPECT_FALSE(test::is_mapped(path));
}

TEST(VersionRecord, OfTheRunningModules) {
  static const int in_this_program = 0;
  // The address alone chooses the file: one inside the program leads to the program's record, that
  // of format_version to the platform library's.
  const auto program = version_record_of(&in_this_program);
  ASSERT_TRUE(program.record) << program.message;
  EXPECT_EQ(format_version(program.record->version), "3.1.4.1");

  const auto platform = version_record_of(reinterpret_cast<const void*>(&format_version));
  ASSERT_TRUE(platform.record) << platform.message;
  EXPECT_EQ(format_version(platform.record->version), ZOV_TEST_BUILD_VERSION);
  EXPECT_EQ(platform.record->description, "zov_platform");

  // Null lies in no module, so there is no file to open.
  EXPECT_EQ(version_record_of(nullptr).error, ElfError::CannotOpen);
}

TEST(FormatVersion, JoinsTheFourNumbers) {
  EXPECT_EQ(format_version({2, 9, 0, 1}), "2.9.0.1");
  // 65535 is the largest 16-bit number and must not come out as -1; the zero in the middle must
  // not be dropped.
  EXPECT_EQ(format_version({65535, 0, 10, 255}), "65535.0.10.255");
}

// Replaces every occurrence of `from` in the image by `to` (of the same length).
std::vector<std::uint8_t> replaced(std::vector<std::uint8_t> image, std::string_view from, std::string_view to) {
  auto at = image.begin();
  // copy returns the place behind the bytes just written, so the search goes on from there and the
  // loop ends even if `to` contains `from`. A longer `to` would overwrite the bytes that follow,
  // hence the equal length.
  while ((at = std::search(at, image.end(), from.begin(), from.end())) != image.end())
    at = std::copy(to.begin(), to.end(), at);
  return image;
}

TEST(VersionRecord, DamagedFilesGiveAnError) {
  test::TempFolder folder;
  const auto module = test::read_bytes(test::fixture("test_module.so"));
  // With more than 1000 bytes, a quarter of the file is still longer than the 64-byte header, and
  // size() - 64 below cannot wrap round.
  ASSERT_GT(module.size(), 1000u);
  // The length is given because the text holds a zero byte, where a plain C string would end: 12
  // characters and the terminator make 13. The terminator ties the match to the end of a section
  // name.
  const std::string_view section_name(".zov_version\0", 13);

  struct Case { std::string name; std::vector<std::uint8_t> bytes; ElfError error; };
  std::vector<Case> cases = {
      {"empty", {}, ElfError::NotElf},
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, ElfError::NotElf},
      {"ELF without record", replaced(module, section_name, std::string_view(".zov_versioX\0", 13)), ElfError::NotFound},
      {"record without its mark", replaced(module, std::string_view("ZOVVER1\0", 8), std::string_view("ZOVVER9\0", 8)),
       ElfError::Damaged},
  };
  // Below 4 bytes not even the ELF mark fits, so the file is no ELF at all. From 10 to 63 the cut
  // falls inside the 64-byte header, and the later ones lose the end of the file; a single missing
  // byte must already give Truncated.
  for (std::size_t cut : {std::size_t(0), std::size_t(3), std::size_t(10), std::size_t(16), std::size_t(40),
                          std::size_t(63), module.size() / 4, module.size() / 2, module.size() - 64, module.size() - 1})
    cases.push_back({"cut at " + std::to_string(cut), {module.begin(), module.begin() + std::ptrdiff_t(cut)},
                     cut < 4 ? ElfError::NotElf : ElfError::Truncated});

  for (const Case& c : cases) {
    const std::string path = folder / "damaged.so";
    test::write_file(path, std::string_view(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size()));
    const VersionRecordResult result = read_version_record(path);
    EXPECT_FALSE(result.record) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name << ": " << result.message;
    // A reader given a path must name it in the message; the images read from memory further down
    // are only asked for a text that is not empty.
    EXPECT_NE(result.message.find(path), std::string::npos) << c.name << ": " << result.message;
  }
}

TEST(VersionRecord, OnlyRegularFilesAreRead) {
  test::TempFolder folder;
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  // A plain open of a pipe for reading waits until someone writes, and /dev/zero has no end, so a
  // reader that did not check the kind of file first could hang here instead of failing.
  for (const std::string& path : {folder / "missing.so", folder.path(), std::string("/dev/zero"), folder / "pipe"})
    EXPECT_EQ(read_version_record(path).error, ElfError::CannotOpen) << path;
}

struct Shape {
  const char* name;
  test::ElfShape shape;
};

// Carries the Shape to the two TEST_P bodies, each of which runs once for every entry of the list
// at the end.
class BuiltImage : public testing::TestWithParam<Shape> {};

TEST_P(BuiltImage, RecordIsReadInEveryClassAndByteOrder) {
  const test::ElfShape shape = GetParam().shape;
  // Numbers that show a wrong byte order: 300 is 0x012C and would be read as 11265, and 1031 is
  // 0x0407 and would become 1796. 65535 tests the upper end of the range but is the same either
  // way.
  const VersionRecord record{{2, 9, 300, 65535}, 1031, "KUVx_T_V002", "Copyright (C) ZOV"};
  // The second section's name is the wanted one without its last letter, and its single byte is no
  // record. A reader that compared only the beginning of names would stop at it.
  const auto image = test::build_elf(
      {{".text", {1, 2, 3}}, {".zov_versio", {9}}, {".zov_version", test::record_bytes(record, shape.big_endian)}},
      shape);
  const VersionRecordResult result = read_version_record(image);
  ASSERT_TRUE(result.record) << result.message;
  EXPECT_EQ(result.record->version, record.version);
  EXPECT_EQ(result.record->language, record.language);
  EXPECT_EQ(result.record->description, record.description);
  EXPECT_EQ(result.record->copyright, record.copyright);
}

TEST_P(BuiltImage, InconsistentHeadersGiveAnError) {
  const test::ElfShape shape = GetParam().shape;
  const bool be = shape.big_endian;
  const test::HeaderFields f = test::header_fields(shape.elf64);
  const auto record = test::record_bytes({{1, 0, 0, 1}, 1031, "d", "c"}, be);
  // Three sections result: the null section 0, the record as section 1 and the name table as
  // section 2. This image stays unchanged as the source of each case.
  const auto good = test::build_elf({{".zov_version", record}}, shape);
  // Read back from the image, so the test does not repeat how build_elf arranges its parts.
  const std::uint64_t table = test::get_field(good, f.table_offset_at, f.word, be);
  const std::size_t entry = shape.elf64 ? 64 : 40;
  const std::size_t record_header = std::size_t(table) + entry; // section 1
  // These places match write_section_header. In a 64-bit image the size lies at table + 96 and the
  // offset at table + 88; in a 32-bit one at table + 60 and table + 56.
  const std::size_t size_at = record_header + (shape.elf64 ? 32 : 20);
  const std::size_t offset_at = record_header + (shape.elf64 ? 24 : 16);

  using Damage = std::function<void(std::vector<std::uint8_t>&)>;
  struct Case { const char* name; Damage damage; ElfError error; };
  // Each entry breaks one field and leaves the rest intact, so the error can be traced to it.
  // Bytes 4 and 5 are the class and the byte order. Near 2^64, an offset plus a size wraps round
  // to a small number, so the sum alone would seem to fit; in 32-bit images put_field cuts the
  // value to 0xFFFFFFFF. Index 40 lies beyond the three sections, and type 8 marks a section that
  // takes no space in the file.
  const Case cases[] = {
      {"unknown class", [](auto& i) { i[4] = 3; }, ElfError::Damaged},
      {"unknown byte order", [](auto& i) { i[5] = 0; }, ElfError::Damaged},
      {"no section table", [&](auto& i) { test::put_field(i, f.table_offset_at, 0, f.word, be); }, ElfError::NotFound},
      {"table beyond the end", [&](auto& i) { test::put_field(i, f.table_offset_at, i.size() - 8, f.word, be); },
       ElfError::Truncated},
      {"table offset near 2^64", [&](auto& i) { test::put_field(i, f.table_offset_at, ~0ull, f.word, be); },
       ElfError::Truncated},
      {"entries too small", [&](auto& i) { test::put_field(i, f.entry_size_at, 8, 2, be); }, ElfError::Damaged},
      {"name table index out of range", [&](auto& i) { test::put_field(i, f.names_index_at, 40, 2, be); },
       ElfError::Damaged},
      {"no name table", [&](auto& i) { test::put_field(i, f.names_index_at, 0, 2, be); }, ElfError::NotFound},
      {"more sections than the file holds", [&](auto& i) { test::put_field(i, f.count_at, 0xFFF0, 2, be); },
       ElfError::Truncated},
      {"record beyond the end", [&](auto& i) { test::put_field(i, offset_at, i.size() - 10, f.word, be); },
       ElfError::Truncated},
      {"record size near 2^64", [&](auto& i) { test::put_field(i, size_at, ~0ull, f.word, be); },
       ElfError::Truncated},
      {"record too small", [&](auto& i) { test::put_field(i, size_at, 20, f.word, be); }, ElfError::Damaged},
      {"record without contents", [&](auto& i) { test::put_field(i, record_header + 4, 8, 4, be); },
       ElfError::Damaged},
      {"name offset beyond the name table", [&](auto& i) { test::put_field(i, record_header, 0x7FFFFFF0, 4, be); },
       ElfError::NotFound},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the damages from adding up.
    auto image = good;
    c.damage(image);
    const VersionRecordResult result = read_version_record(image);
    EXPECT_FALSE(result.record) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name << ": " << result.message;
    EXPECT_FALSE(result.message.empty()) << c.name;
  }
}

// The flags are 64-bit, big-endian and extended numbering, in that order. The first four entries
// pair each class with each byte order; the last two add extended numbering, little-endian for 64
// bits and big-endian for 32. The names become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, BuiltImage,
                         testing::Values(Shape{"Elf64Little", {true, false, false}},
                                         Shape{"Elf64Big", {true, true, false}},
                                         Shape{"Elf32Little", {false, false, false}},
                                         Shape{"Elf32Big", {false, true, false}},
                                         Shape{"Elf64ExtendedNumbering", {true, false, true}},
                                         Shape{"Elf32ExtendedNumbering", {false, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zov
