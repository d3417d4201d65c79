// The sample storage of a channel: the summary levels and the envelope of any range against
// the samples themselves, and storage that cannot be had.

#include "viewer/core/sample_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace viewer {
namespace {

TEST(SampleArray, EnvelopesFromTheSummaryEqualThoseOfTheSamples) {
  for (const int64_t count : {int64_t{1}, int64_t{16}, int64_t{17}, int64_t{1000}, int64_t{4099}}) {
    SCOPED_TRACE(count);
    sample_array<double> samples;
    ASSERT_TRUE(samples.allocate(count));
    std::mt19937 random(static_cast<unsigned>(count));
    std::uniform_real_distribution<double> value(-1000, 1000);
    for (double& s : samples.samples())
      s = value(random);
    ASSERT_TRUE(samples.build_summary());
    if (count > sample_array<double>::first_block) {
      ASSERT_EQ(samples.level(samples.levels() - 1).size(), 1u) << "the last level is one block";
    }
    std::uniform_int_distribution<int64_t> position(0, count);
    for (int round = 0; round < 300; ++round) {
      int64_t first = position(random), end = position(random);
      if (first > end)
        std::swap(first, end);
      if (first == end)
        continue;
      const auto span = samples.samples().subspan(static_cast<size_t>(first), static_cast<size_t>(end - first));
      const auto [low, high] = std::minmax_element(span.begin(), span.end());
      const min_max<double> envelope = samples.envelope(first, end);
      ASSERT_EQ(envelope.min, *low) << first << ".." << end;
      ASSERT_EQ(envelope.max, *high) << first << ".." << end;
    }
  }
}

TEST(SampleArray, TheLevelFollowsTheSamplesPerPixel) {
  sample_array<uint8_t> states;
  ASSERT_TRUE(states.allocate(1 << 12));
  ASSERT_TRUE(states.build_summary());
  EXPECT_EQ(states.levels(), 9) << "blocks of 16 to 4096 samples";
  EXPECT_EQ(states.level_for(1.0), -1);
  EXPECT_EQ(states.level_for(16.0), 0);
  EXPECT_EQ(states.level_for(100.0), 2);
  EXPECT_EQ(states.level_for(1e9), 8);
  EXPECT_LT(states.memory_bytes(), 2 * 4096) << "a summary entry per 8 samples of one byte, two bytes each";
}

TEST(SampleArray, StorageThatCannotBeHadIsRefused) {
  sample_array<double> samples;
  EXPECT_FALSE(samples.allocate(-1));
  EXPECT_FALSE(samples.allocate(int64_t{1} << 60));
  EXPECT_EQ(samples.size(), 0);
  EXPECT_TRUE(samples.allocate(0));
  EXPECT_TRUE(samples.build_summary());
  EXPECT_EQ(samples.envelope(0, 10).max, 0.0);
}

} // namespace
} // namespace viewer
