// The record converter's header, factors and analog channels: scaling, colours, the blocks it
// needs and those it can do without, files that are no record, and the library as the viewer
// loads it.

#include "converter/tests/convert_record.h"

#include "binfile/dt_block_format.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/loader/library.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kuv_converter {
namespace {

using recordgen::record_spec;
using test::convert;

record_spec analog_only(int channels, int32_t samples) {
  record_spec spec = recordgen::example_record(channels, samples);
  spec.definitions.clear();
  spec.state_texts.clear();
  spec.events.clear();
  spec.time.reset();
  return spec;
}

// Every case runs with the samples handed over value by value and in columns.
class Converter : public ::testing::TestWithParam<test::delivery> {
protected:
  void SetUp() override { test::current_delivery() = GetParam(); }
  void TearDown() override { test::current_delivery() = test::delivery::values; }

  zov::ScriptedUiPort boxes;
  zov::ScopedUiPort installed{boxes};
  viewer::CRecorder model;
};

TEST_P(Converter, NullArgumentsAreAnInternalError) {
  viewer::dt_block_file_reader reader;
  EXPECT_EQ(read_data_for_ombrel(nullptr, &reader), 0);
  EXPECT_EQ(read_data_for_ombrel(&model, nullptr), 0);
  EXPECT_EQ(boxes.box_texts(), (std::vector<std::string>{"Internal error!\n(NULL PTR)", "Internal error!\n(NULL PTR)"}));
}

TEST_P(Converter, ScalesRawValuesByMantissaExponentAndTheLayoutsFactor) {
  record_spec spec = analog_only(13, 1);
  spec.raw = [](int, int64_t) { return 100; };
  spec.ratio1 = 400;
  spec.ratio2 = 1;
  spec.ratio3 = 100;
  spec.channels[1].mantissa = 4194304; // 2^22: 1.5
  spec.channels[2].exponent = 127;     // a half
  struct layout_case {
    uint16_t layout_word;
    std::vector<double> values;
  };
  const layout_case cases[] = {
      {4, {40000, 60000, 20000, 100, 40000, 40000, 40000, 40000, 40000, 40000, 40000, 40000, 40000}},
      {2, {40000, 60000, 20000, 10000, 10000, 10000, 100, 10000, 0, 0, 0, 0, 0}},
  };
  for (const layout_case& c : cases) {
    SCOPED_TRACE(c.layout_word);
    spec.layout_word = c.layout_word;
    model.Clear();
    ASSERT_EQ(convert(spec, model), 1);
    ASSERT_EQ(model.AnalogChannels().size(), 13u);
    for (size_t channel = 0; channel < 13; ++channel)
      EXPECT_EQ(model.AnalogChannels()[channel]->GetSample(0), c.values[channel]) << channel;
  }
}

TEST_P(Converter, ExtremeExponentsGiveZeroOrInfinity) {
  record_spec spec = analog_only(2, 1);
  spec.raw = [](int, int64_t) { return 3; };
  spec.channels[0].exponent = INT32_MIN;
  spec.channels[1].exponent = INT32_MAX;
  ASSERT_EQ(convert(spec, model), 1);
  EXPECT_EQ(model.AnalogChannels()[0]->GetSample(0), 0.0);
  EXPECT_EQ(model.AnalogChannels()[1]->GetSample(0), HUGE_VAL);
}

TEST_P(Converter, ColoursFromThePhaseInTheNameElseFromThePosition) {
  struct colour_case {
    const char* name;
    uint32_t colour;
  };
  const colour_case cases[] = {
      {"I L1", 0x0000FF}, {"U l2", 0x008000}, {"I L3", 0xFF0000}, {"I e ", 0x404080}, {"I E ", 0xFF << 4},
      {"I e", 0xFF << 5}, {"IL1", 0xFF << 6}, {"L1", 0xFF << 7},
  };
  record_spec spec = analog_only(0, 2);
  for (const colour_case& c : cases)
    spec.channels.push_back({c.name, "A"});
  ASSERT_EQ(convert(spec, model), 1);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(model.AnalogChannels()[i]->GetColour(), cases[i].colour) << cases[i].name;
  EXPECT_EQ(channel_colour("x", 24), static_cast<int32_t>(0xFF000000u)) << "a negative colour: the viewer's default";
  EXPECT_EQ(channel_colour("x", 33), 0xFF << 1);
}

TEST_P(Converter, NeedsHeaderAndFactorsButNotTheAnalogData) {
  struct block_case {
    const char* what;
    std::vector<recordgen::block_address> omitted;
    int32_t result;
    size_t channels;
  };
  const block_case cases[] = {
      {"no header", {{0, 0}}, 0, 0},
      {"no factors, even without analog channels", {{5, 2}, {5, 3}}, 0, 0},
      {"no analog summary", {{5, 3}}, 1, 0},
      {"no channel descriptions", {{5, 4}}, 0, 0},
      {"no samples", {{5, 5}}, 1, 3},
  };
  for (const block_case& c : cases) {
    record_spec spec = analog_only(3, 50);
    spec.omitted = c.omitted;
    model.Clear();
    EXPECT_EQ(convert(spec, model), c.result) << c.what;
    EXPECT_EQ(model.AnalogChannels().size(), c.channels) << c.what;
  }
  for (const auto& channel : model.AnalogChannels())
    EXPECT_EQ(channel->GetPeak(), 0.0) << "without samples every value stays 0";
  EXPECT_TRUE(boxes.box_texts().empty()) << "the viewer reports a failed load, not the converter";
}

// Lengths are checked exactly, and counts from the file never wrap a length: a record that
// claims more than it holds, or a negative count, fails.
TEST_P(Converter, BlocksOfAnotherLengthFail) {
  const auto summary = [](int32_t channels, int32_t samples) {
    std::vector<uint8_t> block(16, 0);
    binfile::put_u32(block.data(), 1'000'000);
    binfile::put_u32(block.data() + 4, static_cast<uint32_t>(channels));
    binfile::put_u32(block.data() + 8, static_cast<uint32_t>(samples));
    return block;
  };
  struct length_case {
    const char* what;
    recordgen::block_address block;
    std::vector<uint8_t> data;
  };
  const length_case cases[] = {
      {"header of 99 bytes", {0, 0}, std::vector<uint8_t>(99)},
      {"header of 101 bytes", {0, 0}, std::vector<uint8_t>(101)},
      {"factors of 47 bytes", {5, 2}, std::vector<uint8_t>(47)},
      {"summary of 17 bytes", {5, 3}, std::vector<uint8_t>(17)},
      {"one description too many", {5, 4}, std::vector<uint8_t>(4 * 88)},
      {"samples one row short", {5, 5}, std::vector<uint8_t>(49 * 3 * 4)},
      {"a negative channel count", {5, 3}, summary(-1, 50)},
      {"a negative sample count", {5, 3}, summary(3, -50)},
      {"more samples than the viewer holds", {5, 3}, summary(3, 0x7FFFFFFF)},
  };
  for (const length_case& c : cases) {
    record_spec spec = analog_only(3, 50);
    spec.replaced[c.block] = c.data;
    model.Clear();
    EXPECT_EQ(convert(spec, model), 0) << c.what;
  }
  EXPECT_TRUE(boxes.box_texts().empty());
}

// A record that lost its sample block shows its channels with zero samples, but the viewer
// stores and summarises every sample they name: a few hundred bytes naming 10^8 samples per
// channel are refused, with the reason, before any channel takes storage.
TEST_P(Converter, ARecordWithoutSampleBlockNamesAtMostTheLimitOfZeroSamples) {
  const viewer::test::ViewerTexts texts;
  struct named_case {
    int channels;
    int32_t samples;
    int32_t result;
  };
  const named_case cases[] = {
      {4, 1 << 18, 1},          // 2^20 samples in all: the limit
      {4, (1 << 18) + 1, 0},    // one row more
      {3, 100'000'000, 0},      // the slow record the fuzzer found
      {0, 100'000'000, 1},      // no channel names a sample
  };
  for (const named_case& c : cases) {
    record_spec spec = analog_only(c.channels, c.samples);
    spec.omitted = {{5, 5}};
    model.Clear();
    boxes.clear();
    EXPECT_EQ(convert(spec, model), c.result) << c.channels << " x " << c.samples;
    if (c.result == 1) {
      EXPECT_EQ(model.AnalogChannels().size(), static_cast<size_t>(c.channels));
      EXPECT_TRUE(boxes.box_texts().empty());
      continue;
    }
    EXPECT_TRUE(model.AnalogChannels().empty()) << c.channels << " x " << c.samples;
    EXPECT_EQ(model.MemoryBytes(), 0) << "no storage sized from the named count";
    const std::string named = std::to_string(int64_t{c.channels} * c.samples);
    EXPECT_EQ(boxes.box_texts(),
              (std::vector<std::string>{viewer::test::english(viewer::ids::RecordSamplesWithoutBlock, {named, "1048576"})}));
  }
}

// A callback that takes channels of any size without holding their samples.
class AcceptingCallback final : public CRecorderCallback {
public:
  int32_t SetHeaderText(int32_t, const char*) override { return 1; }
  int32_t AddAnalogChannel(const char*, const char*, const void*, int32_t, int32_t, int32_t, uint32_t, int32_t,
                           int32_t) override {
    return channels++;
  }
  int32_t SetAnalogSample(int32_t, int32_t, double) override { return ++samples, 1; }
  int32_t AddBinaryTrack(const char*, const void*, int32_t, int32_t, int32_t, uint32_t, int32_t, int32_t) override {
    return -1;
  }
  int32_t SetBinaryState(int32_t, int32_t, int32_t) override { return 0; }
  int32_t AddEventTrack(const char*, const void*, int32_t, int32_t, int32_t, uint32_t, int32_t, int32_t) override {
    return -1;
  }
  int32_t AddEventText(int32_t, int32_t, const char*) override { return 0; }
  int32_t GetSampleLimits(int64_t* per_channel, int64_t* per_record) override {
    *per_channel = *per_record = INT64_MAX;
    return 1;
  }

  int32_t channels = 0;
  int64_t samples = 0;
};

// 4 channels of 2^30 samples make a sample block of 2^34 bytes: counted in 32 bits that is 0,
// and an empty block would pass for it. The length is checked before any channel is asked for.
TEST_P(Converter, ASampleBlockLengthThatWouldWrapFails) {
  record_spec spec = analog_only(4, 0x40000000);
  spec.replaced[{5, 5}] = {};
  AcceptingCallback accepting;
  dt_file_object_memory file(recordgen::record_bytes(spec));
  viewer::dt_block_file_reader reader;
  ASSERT_EQ(reader.attach(&file), 0);
  EXPECT_EQ(read_data_for_ombrel(&accepting, &reader), 0);
  EXPECT_EQ(accepting.channels, 0);
  EXPECT_EQ(accepting.samples, 0);
}

// The record without its sample block, followed by a sample block whose length promises
// declared bytes of which the file holds only the first held; the file ends there.
std::vector<uint8_t> with_cut_sample_block(record_spec spec, uint32_t declared, size_t held) {
  spec.omitted.push_back({5, 5});
  std::vector<uint8_t> bytes = recordgen::record_bytes(spec);
  const binfile::header_bytes header = binfile::encode_header({5, 5, declared, 0});
  bytes.insert(bytes.end(), header.begin(), header.end());
  bytes.insert(bytes.end(), held, 0x11);
  return bytes;
}

// What a record's counts promise is checked against its bytes before any channel takes storage:
// a sample block of another length than n x m values, or one that runs past the end of the
// file, fails with no channel added and no storage taken.
TEST_P(Converter, ASampleBlockMustLieWithinItsFileBeforeAnyChannelIsAdded) {
  const int32_t samples = 1 << 24; // 4 x 2^24 values of 4 bytes: 256 MiB, a 32-bit length
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"a block of one row", [&] {
         record_spec spec = analog_only(4, samples);
         spec.replaced[{5, 5}] = std::vector<uint8_t>(16, 0);
         return recordgen::record_bytes(spec);
       }()},
      {"a block the file cannot hold", with_cut_sample_block(analog_only(4, samples), 4u * 4u * samples, 64)},
      {"a block cut one byte short", with_cut_sample_block(analog_only(4, 4), 4 * 4 * 4, 4 * 4 * 4 - 1)},
  };
  for (const auto& c : cases) {
    model.Clear();
    EXPECT_EQ(convert(c.bytes, model), 0) << c.what;
    EXPECT_TRUE(model.AnalogChannels().empty()) << c.what;
    EXPECT_EQ(model.MemoryBytes(), 0) << c.what;
  }
  EXPECT_TRUE(boxes.box_texts().empty());
}

// Every record the fuzzer once found slow (converter/fuzz/seeds) is refused, and within 64 MiB of
// sample storage: among them a record of 1,113 bytes whose analog summary names 4 channels of
// 16,777,276 samples beside a sample block of 960 bytes.
TEST_P(Converter, TheRecordsTheFuzzerFoundSlowAreRefusedWithinTheirBytes) {
  constexpr int64_t most_bytes = int64_t{64} << 20;
  size_t records = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KUV_CONVERTER_SEEDS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    model.Clear();
    EXPECT_EQ(convert(bytes, model), 0) << entry.path();
    EXPECT_LE(model.MemoryBytes(), most_bytes) << entry.path();
    ++records;
  }
  EXPECT_GE(records, 9u) << "the seeds folder was read";
}

TEST_P(Converter, FilesThatAreNoRecordFail) {
  const std::vector<uint8_t> whole = recordgen::record_bytes(analog_only(3, 50));
  struct file_case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const file_case cases[] = {
      {"empty", {}},
      {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'}},
      {"cut in the header block", std::vector<uint8_t>(whole.begin(), whole.begin() + 60)},
      {"cut in the sample block", std::vector<uint8_t>(whole.begin(), whole.end() - 300)},
  };
  for (const file_case& c : cases) {
    model.Clear();
    EXPECT_EQ(convert(c.bytes, model), 0) << c.what;
  }
  EXPECT_TRUE(boxes.box_texts().empty());
}

TEST_P(Converter, ARefusedChannelEndsTheConversion) {
  viewer::CRecorder small(120);
  EXPECT_EQ(convert(analog_only(3, 50), small), 0);
  EXPECT_EQ(small.AnalogChannels().size(), 2u) << "channels delivered before stay";
}

TEST_P(Converter, TheLibraryExportsItsEntryPointByTheSystemsName) {
  zov::Library library;
  ASSERT_TRUE(library.load("DR_KUV_V001.DLL")) << library.error();
  const auto entry = library.get_proc_as<READ_DATA_FOR_OMBREL_fn>(READ_DATA_FOR_OMBREL_export);
  ASSERT_NE(entry, nullptr);
  dt_file_object_memory file(recordgen::record_bytes(analog_only(2, 10)));
  viewer::dt_block_file_reader reader;
  ASSERT_EQ(reader.attach(&file), 0);
  EXPECT_EQ(entry(&model, &reader), 1);
  EXPECT_EQ(model.AnalogChannels().size(), 2u);
  EXPECT_EQ(model.GetHeaderText(2), "KUV T Feeder 1");
}

// In columns the counts stay 16 bits wide (32 once one does not fit) and read, to the last bit,
// the value the converter computes for each.
TEST(ConverterColumns, CountsKeptNarrowReadAsTheValuesHandedOver) {
  zov::ScriptedUiPort boxes;
  zov::ScopedUiPort installed{boxes};
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "a count beyond 16 bits" : "16-bit counts");
    record_spec spec = analog_only(4, 3000);
    spec.raw = [wide](int channel, int64_t sample) {
      const auto count = static_cast<int32_t>((sample * 7919 + channel * 104729) % 65536 - 32768);
      return wide && sample == 2999 ? count * 1000 : count;
    };
    spec.channels[1].mantissa = 4194304;
    spec.channels[2].exponent = 120;
    spec.channels[3].mantissa = -6000000; // a negative scale
    viewer::CRecorder by_value, by_column;
    test::current_delivery() = test::delivery::values;
    ASSERT_EQ(convert(spec, by_value), 1);
    test::current_delivery() = test::delivery::columns;
    ASSERT_EQ(convert(spec, by_column), 1);
    test::current_delivery() = test::delivery::values;
    ASSERT_EQ(by_column.AnalogChannels().size(), 4u);
    for (size_t c = 0; c < 4; ++c) {
      const viewer::CAnalogChannel& value = *by_value.AnalogChannels()[c];
      const viewer::CAnalogChannel& column = *by_column.AnalogChannels()[c];
      EXPECT_EQ(column.Samples().width(), wide ? viewer::sample_width::int32 : viewer::sample_width::int16) << c;
      for (int s = 0; s < 3000; ++s)
        ASSERT_EQ(std::bit_cast<uint64_t>(column.GetSample(s)), std::bit_cast<uint64_t>(value.GetSample(s))) << c << " " << s;
    }
    EXPECT_LE(by_column.MemoryBytes() * (wide ? 2 : 4), by_value.MemoryBytes()) << "a quarter of the doubles' room, or half";
  }
}

INSTANTIATE_TEST_SUITE_P(Delivery, Converter, ::testing::Values(test::delivery::values, test::delivery::columns),
                         [](const auto& info) { return info.param == test::delivery::values ? "Values" : "Columns"; });

} // namespace
} // namespace kuv_converter
