// An analog channel's samples kept in the width of their source: every value read, every
// envelope and summary range equals, to the last bit, what a channel of the doubles the reader
// would have computed holds; values that do not fit the width widen the channel.

#include "viewer/core/analog_samples.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace viewer {
namespace {

template <class Source>
raw_column column_of(const std::vector<Source>& values, sample_width source, bool marked = false) {
  return {reinterpret_cast<const char*>(values.data()), sizeof(Source), source, marked};
}

// The doubles a reader computes from counts: count x multiplier x factor + offset, in that order.
template <class Source>
std::vector<double> computed(const std::vector<Source>& counts, const sample_scale& scale) {
  std::vector<double> out;
  for (const Source count : counts)
    out.push_back(static_cast<double>(count) * scale.multiplier * scale.factor + scale.offset);
  return out;
}

void expect_same_bits(const analog_samples& kept, const std::vector<double>& expected) {
  ASSERT_EQ(kept.size(), static_cast<int64_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(std::bit_cast<uint64_t>(kept.get(static_cast<int64_t>(i))), std::bit_cast<uint64_t>(expected[i]))
        << i << ": " << kept.get(static_cast<int64_t>(i)) << " against " << expected[i];
}

// The same samples as doubles, summarised, for the ranges to compare with.
struct as_doubles {
  explicit as_doubles(const std::vector<double>& values) {
    EXPECT_TRUE(samples.allocate(static_cast<int64_t>(values.size())));
    samples.set_block(0, static_cast<int64_t>(values.size()), column_of(values, sample_width::float64));
    EXPECT_TRUE(samples.build_summary());
  }
  analog_samples samples;
};

TEST(AnalogSamples, CountsReadAsTheReadersValuesWithTheirEnvelopesAndSummaries) {
  struct scale_case {
    const char* name;
    sample_scale scale;
  };
  const scale_case scales[] = {
      {"COMTRADE primary", {0.0123456789, 1.0, -1.5}},
      {"negative multiplier", {-2.5e-3, 1.0, 7.25}},
      {"converter", {1.5 * std::ldexp(1.0, -7), 400.0f, -0.0}},
      {"converter, negative scale", {-1.125, 100.0f, -0.0}},
  };
  std::mt19937 random(7);
  std::uniform_int_distribution<int> count(INT16_MIN + 1, INT16_MAX);
  std::vector<int16_t> counts(5000);
  for (int16_t& c : counts)
    c = static_cast<int16_t>(count(random));
  counts[10] = 0; // a zero keeps its sign as the reader's double has it
  for (const scale_case& c : scales) {
    SCOPED_TRACE(c.name);
    analog_samples kept;
    ASSERT_TRUE(kept.allocate(static_cast<int64_t>(counts.size()), sample_width::int16, c.scale));
    // In pieces, as a reader hands over chunks.
    for (size_t first = 0; first < counts.size(); first += 700) {
      const auto n = static_cast<int64_t>(std::min<size_t>(700, counts.size() - first));
      const std::vector<int16_t> piece(counts.begin() + static_cast<ptrdiff_t>(first),
                                       counts.begin() + static_cast<ptrdiff_t>(first) + n);
      ASSERT_TRUE(kept.set_block(static_cast<int64_t>(first), n, column_of(piece, sample_width::int16)));
    }
    ASSERT_TRUE(kept.build_summary());
    EXPECT_EQ(kept.width(), sample_width::int16);
    EXPECT_LT(kept.memory_bytes(), static_cast<int64_t>(counts.size()) * 3) << "16 bits a sample and a summary";
    const std::vector<double> expected = computed(counts, c.scale);
    expect_same_bits(kept, expected);
    const as_doubles reference(expected);
    ASSERT_EQ(kept.levels(), reference.samples.levels());
    for (const auto& [first, end] : {std::pair<int64_t, int64_t>{0, 5000}, {3, 17}, {16, 4096}, {1000, 1001}, {4990, 6000}}) {
      const min_max<double> got = kept.envelope(first, end), want = reference.samples.envelope(first, end);
      EXPECT_EQ(got.min, want.min) << first << ".." << end;
      EXPECT_EQ(got.max, want.max) << first << ".." << end;
    }
    for (int level = 0; level < kept.levels(); ++level) {
      const int64_t last = kept.level_entries(level) - 1;
      const min_max<double> got = kept.level_range(level, last / 3, last), want = reference.samples.level_range(level, last / 3, last);
      EXPECT_EQ(got.min, want.min) << level;
      EXPECT_EQ(got.max, want.max) << level;
    }
  }
}

// What does not fit the width widens it; every value stays what the reader would have handed.
TEST(AnalogSamples, ValuesThatDoNotFitWidenTheChannel) {
  const sample_scale scale{0.5, 3.0, 2.0};
  struct widening_case {
    const char* name;
    sample_width kept_in;
    sample_width source;
    bool marked;
    std::vector<int32_t> counts; // source values (int16 sources take the low 16 bits)
    sample_width becomes;
    std::vector<double> values;
  };
  const widening_case cases[] = {
      {"32-bit counts that fit 16 bits", sample_width::int16, sample_width::int32, false, {1, -32768, 32767},
       sample_width::int16, {3.5, -49150.0, 49152.5}},
      {"a count beyond 16 bits", sample_width::int16, sample_width::int32, false, {1, 40000, -7},
       sample_width::int32, {3.5, 60002.0, -8.5}},
      {"the 16-bit mark of no value", sample_width::int16, sample_width::int16, true, {4, -32768, 6},
       sample_width::float64, {8.0, 0.0, 11.0}},
      {"-32768 where there is no mark", sample_width::int16, sample_width::int16, false, {4, -32768, 6},
       sample_width::int16, {8.0, -49150.0, 11.0}},
      {"the 32-bit mark of no value", sample_width::int32, sample_width::int32, true, {4, INT32_MIN, 6},
       sample_width::float64, {8.0, 0.0, 11.0}},
  };
  for (const widening_case& c : cases) {
    SCOPED_TRACE(c.name);
    analog_samples kept;
    ASSERT_TRUE(kept.allocate(3, c.kept_in, scale));
    std::vector<int16_t> narrow(c.counts.begin(), c.counts.end());
    const raw_column column = c.source == sample_width::int16 ? column_of(narrow, c.source, c.marked)
                                                              : column_of(c.counts, c.source, c.marked);
    ASSERT_TRUE(kept.set_block(0, 1, column));
    raw_column rest = column;
    rest.values += rest.stride;
    ASSERT_TRUE(kept.set_block(1, 2, rest));
    EXPECT_EQ(kept.width(), c.becomes);
    expect_same_bits(kept, c.values);
  }
}

// A block of counts long enough to be searched many at a time: the mark of no value widens the
// channel wherever it stands (first, within or at the end of a group compared at once, in the
// last few compared one by one); the count just above it does not.
TEST(AnalogSamples, TheMarkOfNoValueAnywhereInALongBlockWidensTheChannel) {
  const sample_scale scale{0.5, 3.0, 2.0};
  constexpr int64_t n = 75; // groups of 32 16-bit or 16 32-bit counts, then a few alone
  const auto check = [&](auto mark_value, sample_width width) {
    using Count = decltype(mark_value);
    for (const int64_t mark : {int64_t{-1}, int64_t{0}, int64_t{7}, int64_t{15}, int64_t{31}, int64_t{32},
                               int64_t{63}, int64_t{64}, int64_t{74}}) {
      SCOPED_TRACE(std::to_string(sizeof(Count) * 8) + "-bit counts, mark at " + std::to_string(mark));
      std::vector<Count> counts;
      for (int64_t i = 0; i < n; ++i)
        counts.push_back(static_cast<Count>(i % 10 == 9 ? mark_value + 1 : i * 3 - 100));
      std::vector<double> expected = computed(counts, scale);
      if (mark >= 0) {
        counts[static_cast<size_t>(mark)] = mark_value;
        expected[static_cast<size_t>(mark)] = 0.0;
      }
      analog_samples kept;
      ASSERT_TRUE(kept.allocate(n, width, scale));
      ASSERT_TRUE(kept.set_block(0, n, column_of(counts, width, true)));
      EXPECT_EQ(kept.width(), mark < 0 ? width : sample_width::float64);
      expect_same_bits(kept, expected);
    }
  };
  check(int16_t{INT16_MIN}, sample_width::int16);
  check(int32_t{INT32_MIN}, sample_width::int32);
}

// A count of 0 reads the offset, but a sample never written, or shifted in, reads 0.0.
TEST(AnalogSamples, SamplesLeftOutOrShiftedInReadZeroWhateverTheOffset) {
  const sample_scale scale{2.0, 1.0, 5.0};
  const std::vector<int16_t> counts{1, 2, 3, 4};
  analog_samples left_out;
  ASSERT_TRUE(left_out.allocate(6, sample_width::int16, scale));
  ASSERT_TRUE(left_out.set_block(0, 4, column_of(counts, sample_width::int16)));
  EXPECT_EQ(left_out.envelope(0, 6).min, 0.0) << "not yet written";
  ASSERT_TRUE(left_out.complete());
  expect_same_bits(left_out, {7.0, 9.0, 11.0, 13.0, 0.0, 0.0});
  EXPECT_EQ(left_out.envelope(0, 6).min, 0.0);

  analog_samples shifted;
  ASSERT_TRUE(shifted.allocate(4, sample_width::int16, scale));
  ASSERT_TRUE(shifted.set_block(0, 4, column_of(counts, sample_width::int16)));
  ASSERT_TRUE(shifted.shift(1));
  expect_same_bits(shifted, {9.0, 11.0, 13.0, 0.0});
  ASSERT_TRUE(shifted.shift(-2));
  expect_same_bits(shifted, {0.0, 0.0, 9.0, 11.0});

  analog_samples no_offset; // nothing to widen for: a count of 0 reads 0.0
  ASSERT_TRUE(no_offset.allocate(4, sample_width::int16, {2.0, 1.0, 0.0}));
  ASSERT_TRUE(no_offset.set_block(0, 3, column_of(counts, sample_width::int16)));
  ASSERT_TRUE(no_offset.shift(1));
  EXPECT_EQ(no_offset.width(), sample_width::int16);
  expect_same_bits(no_offset, {4.0, 6.0, 0.0, 0.0});
}

TEST(AnalogSamples, AComputedValueMakesACountChannelOneOfDoubles) {
  analog_samples kept;
  ASSERT_TRUE(kept.allocate(3, sample_width::int16, {0.5, 1.0, -0.0}));
  const std::vector<int16_t> counts{3, 5};
  ASSERT_TRUE(kept.set_block(0, 2, column_of(counts, sample_width::int16)));
  ASSERT_TRUE(kept.set(2, 0.1));
  EXPECT_EQ(kept.width(), sample_width::float64);
  expect_same_bits(kept, {1.5, 2.5, 0.1});
}

} // namespace
} // namespace viewer
