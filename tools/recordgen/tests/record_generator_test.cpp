// The records the generator writes, read back with the suite's block reader: the blocks and
// their fields, samples of a record larger than one chunk, the record time, and the blocks a
// broken record leaves out or replaces.

#include "binfile/dt_block_format.h"
#include "binfile/dt_block_reader.h"
#include "binfile/dt_file_object_memory.h"
#include "platform/text/tests/comma_locale.h"
#include "tools/recordgen/comtrade_generator.h"
#include "tools/recordgen/record_generator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace recordgen {
namespace {

using bytes = std::vector<uint8_t>;

// The data of block (type, subtype), nothing when the record has none.
std::optional<bytes> block_of(const bytes& record, uint16_t type, uint16_t subtype) {
  dt_file_object_memory file(record);
  dt_block_reader reader;
  uint32_t length = 0;
  if (reader.attach(&file) != 0 || reader.find_block(type, subtype, &length) != 0)
    return std::nullopt;
  bytes data(length);
  return reader.read_block(type, subtype, length, data.data()) == 0 ? std::optional<bytes>(data) : std::nullopt;
}

std::string text_at(const bytes& data, size_t at) { return reinterpret_cast<const char*>(data.data() + at); }

TEST(RecordGenerator, WritesTheHeaderTheChannelsAndTheirSamples) {
  record_spec spec = example_record(3, 30'000); // more rows than one chunk holds
  spec.channels[1].mantissa = 4194304;
  const bytes record = record_bytes(spec);
  ASSERT_FALSE(record.empty());

  const auto header = block_of(record, 0, 0);
  ASSERT_TRUE(header);
  ASSERT_EQ(header->size(), 100u);
  EXPECT_EQ(text_at(*header, 0), "KUV T Feeder 1");
  EXPECT_EQ(text_at(*header, 64), "13.12.2000");
  EXPECT_EQ(binfile::get_u16(header->data() + 96), 3);
  EXPECT_EQ(binfile::get_u16(header->data() + 98), 1);

  const auto summary = block_of(record, 5, 3);
  ASSERT_TRUE(summary);
  EXPECT_EQ(binfile::get_u32(summary->data() + 4), 3u);
  EXPECT_EQ(binfile::get_u32(summary->data() + 8), 30'000u);
  EXPECT_EQ(binfile::get_u32(summary->data() + 12), 7'500u);

  const auto descriptions = block_of(record, 5, 4);
  ASSERT_TRUE(descriptions);
  ASSERT_EQ(descriptions->size(), 3u * 88);
  EXPECT_EQ(text_at(*descriptions, 88), "I L2");
  EXPECT_EQ(text_at(*descriptions, 88 + 64), "A");
  EXPECT_EQ(binfile::get_u32(descriptions->data() + 88 + 76), 4194304u);

  const auto samples = block_of(record, 5, 5);
  ASSERT_TRUE(samples);
  ASSERT_EQ(samples->size(), 30'000u * 3 * 4);
  for (const int64_t row : {int64_t{0}, int64_t{5461}, int64_t{29'999}})
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(static_cast<int32_t>(binfile::get_u32(samples->data() + (row * 3 + c) * 4)), sine_raw(c, row));
}

TEST(RecordGenerator, TheRecordTimeReadsBack) {
  record_spec spec = example_record(1, 10);
  spec.time = record_time{0xFFFFFFF0u, 86'399'999, 65535};
  const auto time = read_record_time(record_bytes(spec));
  ASSERT_TRUE(time);
  EXPECT_EQ(time->trigger_stamp, 0xFFFFFFF0u);
  EXPECT_EQ(time->ms_of_day, 86'399'999u);
  EXPECT_EQ(time->days, 65535);
  spec.time.reset();
  EXPECT_FALSE(read_record_time(record_bytes(spec)));
  EXPECT_FALSE(read_record_time(bytes(100, 'x')));
}

TEST(RecordGenerator, LeavesOutAndReplacesBlocksOfABrokenRecord) {
  record_spec spec = example_record(2, 16);
  spec.omitted = {{5, 2}, {5, 5}};
  spec.replaced[{5, 3}] = bytes(15, 1);
  const bytes record = record_bytes(spec);
  EXPECT_FALSE(block_of(record, 5, 2));
  EXPECT_FALSE(block_of(record, 5, 5));
  ASSERT_TRUE(block_of(record, 5, 3));
  EXPECT_EQ(block_of(record, 5, 3)->size(), 15u);
  EXPECT_TRUE(block_of(record, 5, 9)) << "the digital blocks stay";
}

TEST(RecordGenerator, ScaledValuesFollowTheChannelsScaleAndFactor) {
  record_spec spec = example_record(5, 4);
  spec.ratio1 = 400;
  spec.ratio2 = 1;
  spec.ratio3 = 100;
  spec.channels[0].mantissa = 4194304;
  EXPECT_DOUBLE_EQ(scaled_value(spec, 0, 100), 60000.0);
  EXPECT_DOUBLE_EQ(scaled_value(spec, 3, 100), 100.0);
  spec.layout_word = 2;
  EXPECT_DOUBLE_EQ(scaled_value(spec, 3, 100), 10000.0);
  spec.channels[4].exponent = 130;
  EXPECT_DOUBLE_EQ(scaled_value(spec, 4, -3), -1200.0);
}


// The multiplier and offset of the configuration keep their point under a German locale, as
// the COMTRADE format and every reader of it take them.
TEST(ComtradeGenerator, WritesTheSameFilesUnderAGermanLocale) {
  comtrade_spec spec;
  spec.multiplier = 0.125;
  spec.offset = -1.5;
  EXPECT_NE(comtrade_files(spec).cfg.find(",0.125000,-1.500000,"), std::string::npos);
  zov::test::expect_the_same_under_a_comma_locale([&] {
    const comtrade_pair files = comtrade_files(spec);
    return std::vector<std::string>{files.cfg, files.dat};
  });
}

} // namespace
} // namespace recordgen
