// The sample storage of a channel: the summary levels and the envelope of any range against
// the samples themselves, and storage that cannot be had.

#include "viewer/core/sample_array.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace viewer {
namespace {

template <class T>
class SampleArrayOf : public ::testing::Test {};
using sample_types = ::testing::Types<double, int16_t, uint8_t>;
TYPED_TEST_SUITE(SampleArrayOf, sample_types);

template <class T>
T random_sample(std::mt19937& random) {
  if constexpr (std::is_floating_point_v<T>)
    return std::uniform_real_distribution<T>(-1000, 1000)(random);
  else
    return static_cast<T>(std::uniform_int_distribution<int>(std::numeric_limits<T>::min(),
                                                             std::numeric_limits<T>::max())(random));
}

// Samples stored all at once, and in runs as a loader stores them (the summary's first level
// then follows as they come), against the samples themselves.
TYPED_TEST(SampleArrayOf, EnvelopesFromTheSummaryEqualThoseOfTheSamples) {
  using T = TypeParam;
  for (const int64_t count : {int64_t{1}, int64_t{16}, int64_t{17}, int64_t{1000}, int64_t{4099}}) {
    for (const bool in_runs : {false, true}) {
      SCOPED_TRACE(std::to_string(count) + (in_runs ? " in runs" : " at once"));
      std::mt19937 random(static_cast<unsigned>(count));
      std::vector<T> values(static_cast<size_t>(count));
      for (T& v : values)
        v = random_sample<T>(random);
      sample_array<T> samples;
      ASSERT_TRUE(samples.allocate(count));
      if (in_runs) {
        for (int64_t at = 0; at < count; at += 37) {
          const int64_t n = std::min<int64_t>(37, count - at);
          samples.set_span(at, n, [&](T* out, int64_t from, int64_t k) {
            std::copy_n(values.begin() + at + from, k, out);
          });
        }
      } else {
        std::copy(values.begin(), values.end(), samples.samples().begin());
      }
      ASSERT_TRUE(samples.build_summary());
      if (count > sample_array<T>::first_block) {
        ASSERT_EQ(samples.level(samples.levels() - 1).size(), 1u) << "the last level is one block";
      }
      std::uniform_int_distribution<int64_t> position(0, count);
      for (int round = 0; round < 300; ++round) {
        int64_t first = position(random), end = position(random);
        if (first > end)
          std::swap(first, end);
        if (first == end)
          continue;
        const auto [low, high] = std::minmax_element(values.begin() + first, values.begin() + end);
        const min_max<T> envelope = samples.envelope(first, end);
        ASSERT_EQ(envelope.min, *low) << first << ".." << end;
        ASSERT_EQ(envelope.max, *high) << first << ".." << end;
      }
    }
  }
}

// Every entry of every summary level against the samples it covers.
void expect_summary_of(const sample_array<double>& samples, const std::vector<double>& expected) {
  ASSERT_GT(samples.levels(), 0);
  for (int k = 0; k < samples.levels(); ++k) {
    const int64_t block = sample_array<double>::block_size(k);
    const auto entries = samples.level(k);
    ASSERT_EQ(static_cast<int64_t>(entries.size()), (static_cast<int64_t>(expected.size()) + block - 1) / block);
    for (size_t j = 0; j < entries.size(); ++j) {
      const auto begin = expected.begin() + static_cast<ptrdiff_t>(j) * block;
      const auto end = expected.begin() + std::min(static_cast<ptrdiff_t>(j + 1) * block,
                                                   static_cast<ptrdiff_t>(expected.size()));
      ASSERT_EQ(entries[j].min, *std::min_element(begin, end)) << "level " << k << ", entry " << j;
      ASSERT_EQ(entries[j].max, *std::max_element(begin, end)) << "level " << k << ", entry " << j;
    }
  }
}

// The summary's first level is built block by block as samples arrive in order; samples written
// later over an earlier block, after a gap, or never must still show in every level.
// Written sample by sample, and in runs as a reader writes them.
TEST(SampleArray, TheSummaryFollowsEveryOrderOfWriting) {
  struct write {
    int64_t index;
    double value;
  };
  const int64_t count = 9001;
  struct order {
    const char* name;
    int64_t in_order;             // samples [0, in_order) go first, in order
    std::vector<write> then;      // then these
    int64_t resume_from;          // then [resume_from, count) in order; count for none
  };
  const order orders[] = {
      {"all in order", count, {}, count},
      {"earlier blocks rewritten", count, {{3, 5000.0}, {40, -5000.0}, {5000, 6000.0}}, count},
      {"a gap, then on in order", 64, {{100, 7000.0}, {101, -7000.0}}, 102},
      {"a long gap, then on in order", 4100, {{6000, 7000.0}, {6001, -7000.0}}, 6002},
      {"an earlier block rewritten while writing", 64, {{20, 8000.0}}, 64},
      {"an early block rewritten while writing far beyond it", 4200, {{20, 8000.0}, {4097, -8000.0}}, 4200},
      {"the end never written", 90, {}, count},
      {"the end never written after most of it", 8200, {}, count},
      {"the last sample rewritten", count, {{count - 1, 9000.0}}, count},
  };
  for (const bool in_runs : {false, true})
    for (const order& o : orders) {
      SCOPED_TRACE(std::string(o.name) + (in_runs ? ", in runs" : ", sample by sample"));
      sample_array<double> samples;
      ASSERT_TRUE(samples.allocate(count));
      std::vector<double> expected(static_cast<size_t>(count), 0.0);
      const auto store = [&](int64_t index, double value) {
        samples.set(index, value);
        expected[static_cast<size_t>(index)] = value;
      };
      const auto store_in_order = [&](int64_t first, int64_t end, double (*wave)(double), double height) {
        for (int64_t i = first; i < end; ++i)
          expected[static_cast<size_t>(i)] = wave(static_cast<double>(i)) * height;
        if (!in_runs) {
          for (int64_t i = first; i < end; ++i)
            samples.set(i, expected[static_cast<size_t>(i)]);
          return;
        }
        for (int64_t run = first; run < end; run += 700) // runs that end anywhere in a block
          samples.set_run(run, std::min<int64_t>(700, end - run),
                          [&](int64_t i) { return expected[static_cast<size_t>(run + i)]; });
      };
      store_in_order(0, o.in_order, [](double x) { return std::sin(x); }, 100.0);
      for (const write& w : o.then)
        store(w.index, w.value);
      store_in_order(o.resume_from, count, [](double x) { return std::cos(x); }, 50.0);
      ASSERT_TRUE(samples.build_summary());
      expect_summary_of(samples, expected);
      for (int64_t first = 0; first < count; first += 211)
        for (int64_t end = first + 1; end <= count; end += 307) {
          const auto begin = expected.begin() + first, stop = expected.begin() + end;
          const min_max<double> envelope = samples.envelope(first, end);
          ASSERT_EQ(envelope.min, *std::min_element(begin, stop)) << first << ".." << end;
          ASSERT_EQ(envelope.max, *std::max_element(begin, stop)) << first << ".." << end;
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

// A block given back is taken again by an array of the same size, dirty: what the new owner
// does not write must still read 0, before a later sample, at the end, in its summary.
TEST(SampleArray, ReusedStorageShowsOnlyWhatWasWritten) {
  release_kept_sample_storage();
  constexpr int64_t count = 1000;
  const double* first_block = nullptr;
  {
    sample_array<double> before;
    ASSERT_TRUE(before.allocate(count));
    for (int64_t i = 0; i < count; ++i)
      before.set(i, 7.0);
    ASSERT_TRUE(before.build_summary());
    first_block = before.data();
  }
  EXPECT_GT(kept_sample_storage_bytes(), 0u);
  sample_array<double> after;
  ASSERT_TRUE(after.allocate(count));
  EXPECT_EQ(after.data(), first_block) << "the block of the same size is reused";
  EXPECT_EQ(kept_sample_storage_bytes(), 0u);
  after.set(5, -2.0);
  after.set(10, 3.0);
  after.set(7, 1.0); // back into the part already written
  for (int64_t i = 0; i < 12; ++i)
    EXPECT_EQ(after.get(i), i == 5 ? -2.0 : i == 7 ? 1.0 : i == 10 ? 3.0 : 0.0) << i;
  EXPECT_EQ(after.get(500), 0.0);
  ASSERT_TRUE(after.build_summary());
  const auto samples = std::as_const(after).samples();
  ASSERT_EQ(samples.size(), static_cast<size_t>(count));
  EXPECT_EQ(std::count(samples.begin(), samples.end(), 0.0), count - 3);
  const min_max<double> whole = after.envelope(0, count);
  EXPECT_EQ(whole.min, -2.0);
  EXPECT_EQ(whole.max, 3.0);
  EXPECT_EQ(after.level(after.levels() - 1)[0].max, 3.0);
}

// A request of another size frees what was kept: it belonged to a record of another shape.
TEST(SampleArray, KeptStorageOfAnotherShapeIsFreed) {
  release_kept_sample_storage();
  {
    sample_array<uint8_t> states;
    ASSERT_TRUE(states.allocate(100));
  }
  EXPECT_GT(kept_sample_storage_bytes(), 0u);
  sample_array<uint8_t> other;
  ASSERT_TRUE(other.allocate(200));
  EXPECT_EQ(kept_sample_storage_bytes(), 0u);
  EXPECT_EQ(other.get(150), 0);
}

// Whether the page holding at is mapped in this process.
bool mapped(const void* at) {
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  return ::msync(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(at) / page * page), page, MS_ASYNC) == 0;
}

// A planned record's fresh blocks lie side by side in one mapping: each holds its own samples
// (getting the pages of one block leaves its neighbour's bytes as they are), and the mapping
// goes back to the system with the last of its blocks.
TEST(SampleArray, PlannedRecordTakesOneMappingGivenBackWithItsLastBlock) {
  release_kept_sample_storage();
  constexpr int64_t doubles = 40000, states = 40000;
  constexpr int arrays = 6;
  defer_sample_population(arrays * (sample_block_bytes(doubles, sizeof(double)) + sample_block_bytes(states, 1)),
                          2 * arrays);
  std::vector<std::unique_ptr<sample_array<double>>> values;
  std::vector<std::unique_ptr<sample_array<uint8_t>>> tracks;
  for (int i = 0; i < arrays; ++i) {
    values.push_back(std::make_unique<sample_array<double>>());
    tracks.push_back(std::make_unique<sample_array<uint8_t>>());
    ASSERT_TRUE(values.back()->allocate(doubles));
    ASSERT_TRUE(tracks.back()->allocate(states));
    // The arrays made before the pages are given are written already (a loader never does
    // this, the system might: the pages around a block are shared with its neighbours).
    for (int64_t s = 0; s < states; ++s)
      tracks.back()->set(s, static_cast<uint8_t>(1 + (s + i) % 2));
  }
  populate_deferred_sample_storage();
  for (int i = 0; i < arrays; ++i)
    for (int64_t s = 0; s < doubles; ++s)
      values[static_cast<size_t>(i)]->set(s, 1000.0 * i + static_cast<double>(s));
  const auto lowest = reinterpret_cast<uintptr_t>(std::as_const(*values.front()).data());
  for (int i = 0; i < arrays; ++i) {
    const auto& v = *values[static_cast<size_t>(i)];
    const auto& t = *tracks[static_cast<size_t>(i)];
    const auto at = reinterpret_cast<uintptr_t>(t.data());
    EXPECT_GT(at, lowest) << "carved one after the other from one mapping";
    EXPECT_LT(at - lowest, size_t{8} << 20) << "within the record's mapping";
    for (int64_t s = 0; s < doubles; s += 97)
      ASSERT_EQ(v.get(s), 1000.0 * i + static_cast<double>(s)) << i << " " << s;
    for (int64_t s = 0; s < states; s += 89)
      ASSERT_EQ(t.get(s), 1 + (s + i) % 2) << i << " " << s;
  }
  const void* block = std::as_const(*values.front()).data();
  values.clear();
  EXPECT_TRUE(mapped(block)) << "the tracks' blocks are still in use";
  tracks.clear();
  release_kept_sample_storage();
  EXPECT_FALSE(mapped(block)) << "the last block given back takes the mapping with it";
}

// A block of a huge page or more is mapped on its own even in a planned record, and goes back
// to the system by itself (the summary levels at its end take no memory before they are written).
TEST(SampleArray, LargeBlockOfAPlannedRecordHasAMappingOfItsOwn) {
  release_kept_sample_storage();
  constexpr int64_t small = 100000, large = 400000; // 0.1 and 3.2 MB of doubles
  defer_sample_population(sample_block_bytes(small, 8) + sample_block_bytes(large, 8), 2);
  sample_array<double> first;
  auto second = std::make_unique<sample_array<double>>();
  ASSERT_TRUE(first.allocate(small));
  ASSERT_TRUE(second->allocate(large));
  populate_deferred_sample_storage();
  const void* block = std::as_const(*second).data();
  second.reset();
  release_kept_sample_storage();
  EXPECT_FALSE(mapped(block)) << "given back while the record's small block is still in use";
  EXPECT_TRUE(mapped(std::as_const(first).data()));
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
