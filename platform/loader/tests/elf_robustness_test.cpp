// The version reader on thousands of randomly damaged copies of real and built images:
// every copy must give a record or an error, never a crash or a read outside the image
// (run under the sanitizer build to see the latter).
#include "platform/loader/version_record.h"

#include "platform/loader/tests/elf_builder.h"
#include "platform/loader/tests/loader_test_support.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace zov {
namespace {

class Mutator {
public:
  Mutator(const std::vector<std::uint8_t>& original, bool elf64, bool big_endian)
      : m_original(original), m_fields(test::header_fields(elf64)), m_big_endian(big_endian) {
    m_table = std::size_t(std::min<std::uint64_t>(
        test::get_field(original, m_fields.table_offset_at, m_fields.word, big_endian), original.size()));
  }

  // A copy with a few random changes, aimed mostly at the header and the section table.
  std::vector<std::uint8_t> mutate(std::mt19937& random) {
    std::vector<std::uint8_t> image = m_original;
    const int changes = 1 + int(random() % 6);
    for (int i = 0; i < changes && !image.empty(); ++i)
      change(image, random);
    return image;
  }

private:
  void change(std::vector<std::uint8_t>& image, std::mt19937& random) {
    switch (random() % 5) {
    case 0: // a byte of the header
      image[random() % std::min<std::size_t>(image.size(), 64)] = std::uint8_t(random());
      break;
    case 1: // a byte of the section table
      if (m_table < image.size())
        image[m_table + random() % (image.size() - m_table)] = std::uint8_t(random());
      break;
    case 2: // a word of the section table set to an extreme
      put_extreme(image, m_table + random() % std::max<std::size_t>(1, image.size() - m_table), random);
      break;
    case 3: // a header field set to an extreme
      put_extreme(image, header_field(random), random);
      break;
    default: // cut the file
      image.resize(random() % (image.size() + 1));
      break;
    }
  }

  std::size_t header_field(std::mt19937& random) const {
    const std::size_t fields[] = {m_fields.table_offset_at, m_fields.entry_size_at, m_fields.count_at,
                                  m_fields.names_index_at};
    return fields[random() % 4];
  }

  void put_extreme(std::vector<std::uint8_t>& image, std::size_t at, std::mt19937& random) const {
    const std::uint64_t values[] = {0, 1, 0xFFFF, 0xFFFFFFFF, ~0ull, image.size(), image.size() - 1, random()};
    const std::size_t width = (random() % 2) ? 2 : 4 << (random() % 2);
    if (at + width <= image.size())
      test::put_field(image, at, values[random() % std::size(values)], width, m_big_endian);
  }

  const std::vector<std::uint8_t>& m_original;
  test::HeaderFields m_fields;
  bool m_big_endian;
  std::size_t m_table = 0;
};

void expect_record_or_error(const VersionRecordResult& result, int round) {
  if (result.record) {
    EXPECT_LE(result.record->description.size(), 64u) << "round " << round;
    EXPECT_LE(result.record->copyright.size(), 64u) << "round " << round;
  } else {
    EXPECT_NE(result.error, ElfError::None) << "round " << round;
    EXPECT_FALSE(result.message.empty()) << "round " << round;
  }
}

void run_mutations(const std::vector<std::uint8_t>& original, bool elf64, bool big_endian, int rounds,
                   unsigned seed) {
  ASSERT_TRUE(read_version_record(original).record);
  Mutator mutator(original, elf64, big_endian);
  std::mt19937 random(seed);
  int records = 0;
  for (int round = 0; round < rounds; ++round) {
    const VersionRecordResult result = read_version_record(mutator.mutate(random));
    expect_record_or_error(result, round);
    records += result.record ? 1 : 0;
  }
  // Some damage leaves the record readable, most does not: both roads were taken.
  EXPECT_GT(records, 0);
  EXPECT_LT(records, rounds);
}

TEST(ElfRobustness, MutatedBuiltModules) {
  run_mutations(test::read_bytes(test::fixture("test_module.so")), true, false, 4000, 1);
}

TEST(ElfRobustness, MutatedImagesOfEveryClassAndByteOrder) {
  for (const bool elf64 : {false, true})
    for (const bool big_endian : {false, true}) {
      const test::ElfShape shape{elf64, big_endian, !elf64};
      const auto record = test::record_bytes({{1, 2, 3, 4}, 1033, "description", "copyright"}, big_endian);
      const auto image = test::build_elf({{".a", {1, 2}}, {".zov_version", record}, {".b", {}}}, shape);
      run_mutations(image, elf64, big_endian, 1500, 7 + elf64 * 2 + big_endian);
    }
}

TEST(ElfRobustness, MutatedFilesOnDisk) {
  const auto original = test::read_bytes(test::fixture("test_module_v2.so"));
  Mutator mutator(original, true, false);
  std::mt19937 random(99);
  test::TempFolder folder;
  const std::string path = folder / "mutated.so";
  for (int round = 0; round < 300; ++round) {
    const auto image = mutator.mutate(random);
    test::write_file(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    expect_record_or_error(read_version_record(path), round);
  }
}

} // namespace
} // namespace zov
