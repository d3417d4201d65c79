#pragma once
// The samples of one channel: one contiguous array and, behind it in the same block, a min/max
// summary per power-of-two block that build_summary makes once the channel is filled. Drawing
// asks for the summary level that matches its samples per pixel, or for the envelope of any
// range, so its cost follows the pixels and not the samples.
//
// The block is sized once from the channel's count and is not cleared before it is written: a
// loader writes the samples in order, and what it leaves out (before a later sample, or at the
// end when the array is completed) becomes zero then. Blocks of a record that was closed are
// reused by the next record of the same shape (sample_storage), so reloading touches no fresh
// pages.
//
// Memory: the samples, plus one min/max pair per 16 samples, per 32, per 64 ... : about one
// pair per 8 samples in all (a quarter of the samples' size for doubles).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace viewer {

// Storage for samples, in one piece and not cleared: a block of exactly bytes that an array
// gave back, or a fresh one (large blocks mapped on their own). Null on failure. A request no kept block
// fits frees the kept ones first: they belonged to a record of another shape.
// While population is deferred, a fresh block's first populated bytes get their pages with the
// others' and the rest as it is written.
void* take_sample_storage(size_t bytes, size_t populated);
// Keeps the block for the next take_sample_storage of the same size.
void give_back_sample_storage(void* storage, size_t bytes);
// Frees every kept block (the end of a load: what it did not take is not needed).
void release_kept_sample_storage();
// Bytes of the blocks kept for reuse.
size_t kept_sample_storage_bytes();
// From defer_sample_population on, fresh blocks get their pages not when they are taken but
// all together, on several cores, at populate_deferred_sample_storage (a record's channels are
// created one after the other before any is written), which ends the deferring and tells
// whether any block was deferred (fresh blocks, their pages not all there yet). bytes and
// blocks: the record's blocks (sample_block_bytes), which then lie side by side in one mapping.
void defer_sample_population(uint64_t bytes, size_t blocks);
bool populate_deferred_sample_storage();
// Ends the deferring without giving those blocks their pages: the threads that write them get
// them as they go. Whether any block was deferred.
bool end_deferred_sample_population();
// Where the next large array begins within its block: one cache line further each time, round
// a page.
size_t next_sample_colour();
// Bytes of memory sample storage may take now: what the system has available (within the
// process's control group's limit), with the kept blocks, which a load reuses or frees.
uint64_t available_sample_memory();

template <class T>
struct min_max {
  T min{};
  T max{};
};


// Smallest and largest of 16 samples: the blocks of the first summary level.
template <class T>
min_max<T> range_of_16(const T* samples) {
  T low = samples[0], high = samples[0];
  for (int i = 1; i < 16; ++i) {
    low = std::min(low, samples[i]);
    high = std::max(high, samples[i]);
  }
  return {low, high};
}

#if defined(__SSE2__)
// Folds the upper half of low and high onto the lower, again and again, until their first lane
// of lane_bytes holds the smallest (lower) and the largest (higher) of all lanes.
template <int lane_bytes, class Lower, class Higher>
void fold_to_first_lane(__m128i& low, __m128i& high, Lower lower, Higher higher) {
  low = lower(low, _mm_srli_si128(low, 8));
  high = higher(high, _mm_srli_si128(high, 8));
  low = lower(low, _mm_srli_si128(low, 4));
  high = higher(high, _mm_srli_si128(high, 4));
  low = lower(low, _mm_srli_si128(low, 2));
  high = higher(high, _mm_srli_si128(high, 2));
  if constexpr (lane_bytes == 1) {
    low = lower(low, _mm_srli_si128(low, 1));
    high = higher(high, _mm_srli_si128(high, 1));
  }
}

// The same in vector instructions for the kinds of samples most loaded: the summaries of every
// channel are built at every load.
inline min_max<uint8_t> range_of_16(const uint8_t* samples) {
  __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
  __m128i high = low;
  fold_to_first_lane<1>(
      low, high, [](__m128i a, __m128i b) { return _mm_min_epu8(a, b); },
      [](__m128i a, __m128i b) { return _mm_max_epu8(a, b); });
  return {static_cast<uint8_t>(_mm_cvtsi128_si32(low)), static_cast<uint8_t>(_mm_cvtsi128_si32(high))};
}

// Two 32-bit lanes of x, then two of y, as pick chooses them (_MM_SHUFFLE).
template <int Pick>
__m128i lanes_of(__m128i x, __m128i y) {
  return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(x), _mm_castsi128_ps(y), Pick));
}

// The ranges of four blocks of 16 bytes at once, into out[0 .. 4): each fold serves all four
// (a block alone spends eight shifts on 16 bytes, the most costly part of storing a track).
inline void ranges_of_4x16(const uint8_t* samples, min_max<uint8_t>* out) {
  const auto block = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + 16 * i)); };
  const __m128i a = block(0), b = block(1), c = block(2), d = block(3);
  // Halves side by side: bytes 0-7 of each hold a's (c's) candidates, bytes 8-15 b's (d's).
  const __m128i ab_first = _mm_unpacklo_epi64(a, b), ab_second = _mm_unpackhi_epi64(a, b);
  const __m128i cd_first = _mm_unpacklo_epi64(c, d), cd_second = _mm_unpackhi_epi64(c, d);
  const __m128i low_ab = _mm_min_epu8(ab_first, ab_second), high_ab = _mm_max_epu8(ab_first, ab_second);
  const __m128i low_cd = _mm_min_epu8(cd_first, cd_second), high_cd = _mm_max_epu8(cd_first, cd_second);
  // Quarters: 32-bit lane i holds four candidates of block i (a, b, c, d).
  constexpr int first_halves = _MM_SHUFFLE(2, 0, 2, 0), second_halves = _MM_SHUFFLE(3, 1, 3, 1);
  __m128i low = _mm_min_epu8(lanes_of<first_halves>(low_ab, low_cd), lanes_of<second_halves>(low_ab, low_cd));
  __m128i high = _mm_max_epu8(lanes_of<first_halves>(high_ab, high_cd), lanes_of<second_halves>(high_ab, high_cd));
  // Within each lane: its lowest byte the block's smallest (largest).
  low = _mm_min_epu8(low, _mm_srli_epi32(low, 16));
  high = _mm_max_epu8(high, _mm_srli_epi32(high, 16));
  low = _mm_min_epu8(low, _mm_srli_epi32(low, 8));
  high = _mm_max_epu8(high, _mm_srli_epi32(high, 8));
  // Each lane's lowest 16 bits {min, max}, the four of them side by side.
  const __m128i pairs = _mm_or_si128(_mm_and_si128(low, _mm_set1_epi32(0xFF)),
                                     _mm_and_si128(_mm_slli_epi32(high, 8), _mm_set1_epi32(0xFF00)));
  const __m128i packed = _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_shufflelo_epi16(pairs, _MM_SHUFFLE(3, 3, 2, 0)),
                                                               _MM_SHUFFLE(3, 3, 2, 0)),
                                           _MM_SHUFFLE(3, 1, 2, 0));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
}

inline min_max<int16_t> range_of_16(const int16_t* samples) {
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
  const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + 8));
  __m128i low = _mm_min_epi16(first, second);
  __m128i high = _mm_max_epi16(first, second);
  fold_to_first_lane<2>(
      low, high, [](__m128i a, __m128i b) { return _mm_min_epi16(a, b); },
      [](__m128i a, __m128i b) { return _mm_max_epi16(a, b); });
  return {static_cast<int16_t>(_mm_cvtsi128_si32(low)), static_cast<int16_t>(_mm_cvtsi128_si32(high))};
}

inline min_max<double> range_of_16(const double* samples) {
  __m128d pairs[8];
  for (int i = 0; i < 8; ++i)
    pairs[i] = _mm_loadu_pd(samples + 2 * i);
  __m128d low[4], high[4];
  for (int i = 0; i < 4; ++i) {
    low[i] = _mm_min_pd(pairs[i], pairs[i + 4]);
    high[i] = _mm_max_pd(pairs[i], pairs[i + 4]);
  }
  __m128d lowest = _mm_min_pd(_mm_min_pd(low[0], low[1]), _mm_min_pd(low[2], low[3]));
  __m128d highest = _mm_max_pd(_mm_max_pd(high[0], high[1]), _mm_max_pd(high[2], high[3]));
  lowest = _mm_min_sd(lowest, _mm_unpackhi_pd(lowest, lowest));
  highest = _mm_max_sd(highest, _mm_unpackhi_pd(highest, highest));
  return {_mm_cvtsd_f64(lowest), _mm_cvtsd_f64(highest)};
}
#endif

// The layout of a sample_array's block: the samples, the summary from a 16-byte boundary on,
// and, for a large block, room to begin the samples a few cache lines into the block.
inline constexpr size_t sample_summary_alignment = 16;
// Large arrays begin at staggered places within their first page: the channels of a record are
// written side by side, sample i of each in turn, and arrays that all began at the same place
// in a page would compete for the same few cache sets.
inline constexpr size_t sample_colour_from = size_t{64} << 10;
inline constexpr size_t sample_colour_room = 4096;

inline size_t sample_summary_offset(int64_t count, size_t sample_bytes) {
  const size_t bytes = static_cast<size_t>(count) * sample_bytes;
  return (bytes + sample_summary_alignment - 1) / sample_summary_alignment * sample_summary_alignment;
}

// Entries of every summary level together (one per 16 samples, per 32, ... up to one).
inline size_t sample_summary_entries(int64_t count) {
  if (count <= 16)
    return 0;
  size_t total = 1;
  for (int64_t n = (count + 15) / 16; n > 1; n = (n + 1) / 2)
    total += static_cast<size_t>(n);
  return total;
}

inline uint64_t sample_block_bytes(int64_t count, size_t sample_bytes) {
  if (count <= 0)
    return 0;
  const size_t used = sample_summary_offset(count, sample_bytes) + sample_summary_entries(count) * 2 * sample_bytes;
  return used + (used >= sample_colour_from ? sample_colour_room : 0);
}

template <class T>
class sample_array {
public:
  // The smallest block a summary entry covers; smaller spans are read from the samples.
  static constexpr int64_t first_block = 16;

  sample_array() = default;
  ~sample_array() { release(); }
  sample_array(const sample_array&) = delete;
  sample_array& operator=(const sample_array&) = delete;

  // Room for count samples, each 0 until written; false (and no samples) when it cannot be had.
  bool allocate(int64_t count) {
    release();
    if (count < 0 || static_cast<uint64_t>(count) > PTRDIFF_MAX / (2 * sizeof(T)))
      return false;
    if (count == 0)
      return true;
    const auto bytes = static_cast<size_t>(sample_block_bytes(count, sizeof(T)));
    const bool coloured = bytes >= sample_colour_from + sample_colour_room;
    // The pages of the samples and of the summary's first level (written with them) are given
    // ahead, those of the levels above as they are built: not all of them are written by the
    // time a record is shown.
    const size_t first_level =
        count > first_block ? static_cast<size_t>((count + first_block - 1) / first_block) * sizeof(min_max<T>) : 0;
    void* block =
        take_sample_storage(bytes, summary_offset(count) + first_level + (coloured ? sample_colour_room : 0));
    if (!block)
      return false;
    m_storage = static_cast<char*>(block);
    m_block = m_storage + (coloured ? next_sample_colour() : 0);
    m_block_bytes = bytes;
    m_count = count;
    return true;
  }

  void release() {
    if (m_storage)
      give_back_sample_storage(m_storage, m_block_bytes);
    m_storage = nullptr;
    m_block = nullptr;
    m_block_bytes = 0;
    m_count = 0;
    m_written = 0;
    m_summarised = 0;
    m_levels = 0;
  }

  int64_t size() const { return m_count; }
  // Samples [0, written()) hold what was written (or 0); the rest read 0 until completed.
  int64_t written() const { return m_written; }

  // Stores value at index (0 <= index < size()). Loaders write in order; that is the fast way.
  void set(int64_t index, T value) {
    if (index != m_written) [[unlikely]] {
      set_out_of_order(index, value);
      return;
    }
    values()[index] = value;
    m_written = index + 1;
    // Each whole block of the first summary level while its samples are still in the cache:
    // building the summary then need not read the samples again.
    if ((m_written & (first_block - 1)) == 0 && m_written / first_block - 1 == m_summarised && m_count > first_block)
        [[unlikely]] {
      summary()[m_summarised] = range_of_16(values() + m_summarised * first_block);
      ++m_summarised;
    }
  }
  // Stores count samples from first on (first + count <= size()), sample first + i being
  // value(i): a block from a reader. In order, the summary's first level follows as its
  // blocks fill.
  template <class Value>
  void set_run(int64_t first, int64_t count, Value&& value) {
    if (first != m_written) [[unlikely]] {
      for (int64_t i = 0; i < count; ++i)
        set(first + i, value(i));
      return;
    }
    T* out = values() + first;
    for (int64_t i = 0; i < count; ++i)
      out[i] = value(i);
    written_up_to(first + count);
  }
  // The same, the samples written by fill(out, from, n) straight into out[0 .. n) as samples
  // first + from .. first + from + n - 1: for a reader that writes a block faster than value by
  // value. In order fill is called once, out in the array itself.
  template <class Fill>
  void set_span(int64_t first, int64_t count, Fill&& fill) {
    if (first != m_written) [[unlikely]] {
      constexpr int64_t piece_size = 64;
      T piece[piece_size];
      for (int64_t from = 0; from < count; from += piece_size) {
        const int64_t n = std::min(piece_size, count - from);
        fill(piece, from, n);
        for (int64_t i = 0; i < n; ++i)
          set(first + from + i, piece[i]);
      }
      return;
    }
    fill(values() + first, int64_t{0}, count);
    written_up_to(first + count);
  }
  // The sample at index (0 <= index < size()).
  T get(int64_t index) const { return index < m_written ? values()[index] : T{}; }
  // Every sample not written becomes 0. Reading the whole array does this first, so it counts
  // as reading (const): what was not written reads 0 either way.
  void complete() const {
    if (m_written < m_count)
      std::fill(values() + m_written, values() + m_count, T{});
    m_written = m_count;
  }

  // The samples, all of them written or 0.
  const T* data() const {
    complete();
    return values();
  }
  std::span<T> samples() {
    complete();
    m_summarised = 0; // the caller may change any sample
    return {values(), static_cast<size_t>(m_count)};
  }
  std::span<const T> samples() const { return {data(), static_cast<size_t>(m_count)}; }

  // The summary: level k has one entry per block of first_block << k samples (the last block
  // may be shorter), up to the level with a single entry. Built in one pass over the samples
  // into the room allocate set aside; completes the array first.
  bool build_summary() {
    complete();
    m_levels = 0;
    if (m_count <= first_block)
      return true;
    summarise_samples();
    while (level(m_levels - 1).size() > 1)
      summarise_level(m_levels - 1);
    return true;
  }

  void drop_summary() { m_levels = 0; }

  int levels() const { return m_levels; }
  static int64_t block_size(int level) { return first_block << level; }
  std::span<const min_max<T>> level(int k) const {
    const size_t begin = m_level_starts[static_cast<size_t>(k)];
    return {summary() + begin, m_level_starts[static_cast<size_t>(k) + 1] - begin};
  }

  // The level whose blocks are the largest not above samples_per_pixel; -1 when the samples
  // themselves are to be drawn (fewer than first_block per pixel or no summary).
  int level_for(double samples_per_pixel) const {
    int chosen = -1;
    for (int k = 0; k < levels() && static_cast<double>(block_size(k)) <= samples_per_pixel; ++k)
      chosen = k;
    return chosen;
  }

  // Smallest and largest sample of [first, end); the whole blocks inside come from the
  // summary. An empty or outside range gives {0, 0}.
  min_max<T> envelope(int64_t first, int64_t end) const {
    first = std::max<int64_t>(first, 0);
    end = std::min(end, m_count);
    if (first >= end)
      return {};
    min_max<T> result{get(first), get(first)};
    while (first < end) {
      const int k = largest_aligned_level(first, end);
      if (k < 0) {
        include(result, {get(first), get(first)});
        ++first;
        continue;
      }
      include(result, level(k)[static_cast<size_t>(first / block_size(k))]);
      first += block_size(k);
    }
    return result;
  }

  // Bytes held: samples and summary.
  int64_t memory_bytes() const { return static_cast<int64_t>(m_block_bytes); }

private:
  static constexpr int max_levels = 64;

  static size_t summary_offset(int64_t count) { return sample_summary_offset(count, sizeof(T)); }

  T* values() const { return reinterpret_cast<T*>(m_block); }

  // Samples [m_written, end) were written in order: the first summary level follows.
  void written_up_to(int64_t end) {
    m_written = end;
    if (m_count <= first_block)
      return;
    const int64_t whole = end / first_block;
    if (whole > m_summarised) {
      summarise_blocks(values(), summary(), m_summarised, whole);
      m_summarised = whole;
    }
  }
  // The first summary level's blocks [from, to) from the samples. The bounds are copies:
  // the summary of bytes may alias anything, and members read back after every store kept
  // the loop waiting on memory.
  static void summarise_blocks(const T* samples, min_max<T>* out, int64_t from, int64_t to) {
    int64_t block = from;
#if defined(__SSE2__)
    if constexpr (std::is_same_v<T, uint8_t>)
      for (; block + 4 <= to; block += 4)
        ranges_of_4x16(samples + block * first_block, out + block);
#endif
    for (; block < to; ++block)
      out[block] = range_of_16(samples + block * first_block);
  }
  [[gnu::noinline]] void set_out_of_order(int64_t index, T value) {
    T* samples = values();
    if (index > m_written)
      std::fill(samples + m_written, samples + index, T{});
    samples[index] = value;
    m_written = std::max(m_written, index + 1);
    m_summarised = std::min(m_summarised, index / first_block);
  }
  min_max<T>* summary() const { return reinterpret_cast<min_max<T>*>(m_block + summary_offset(m_count)); }

  static void include(min_max<T>& into, const min_max<T>& part) {
    into.min = std::min(into.min, part.min);
    into.max = std::max(into.max, part.max);
  }

  // The largest summary level whose block starts at first and ends within end; -1 for none.
  int largest_aligned_level(int64_t first, int64_t end) const {
    int chosen = -1;
    for (int k = 0; k < levels(); ++k) {
      const int64_t size = block_size(k);
      if (first % size != 0 || first + size > end)
        break;
      chosen = k;
    }
    return chosen;
  }

  void summarise_samples() {
    const int64_t entries = (m_count + first_block - 1) / first_block;
    const T* samples = values();
    min_max<T>* out = summary();
    const int64_t whole = m_count / first_block;
    summarise_blocks(samples, out, std::min(m_summarised, whole), whole);
    if (whole < entries) {
      const int64_t begin = whole * first_block;
      T low = samples[begin], high = samples[begin];
      for (int64_t i = begin + 1; i < m_count; ++i) {
        low = std::min(low, samples[i]);
        high = std::max(high, samples[i]);
      }
      out[whole] = {low, high};
    }
    m_level_starts[0] = 0;
    m_level_starts[1] = static_cast<size_t>(entries);
    m_levels = 1;
  }

  // Writes the level above level k: each entry summarises two entries of level k.
  void summarise_level(int k) {
    const std::span<const min_max<T>> below = level(k);
    min_max<T>* out = summary() + m_level_starts[static_cast<size_t>(k) + 1];
    size_t written = 0;
    for (size_t i = 0; i < below.size(); i += 2, ++written) {
      min_max<T> pair = below[i];
      if (i + 1 < below.size())
        include(pair, below[i + 1]);
      out[written] = pair;
    }
    m_levels = k + 2;
    m_level_starts[static_cast<size_t>(m_levels)] = m_level_starts[static_cast<size_t>(k) + 1] + written;
  }

  char* m_storage = nullptr; // the block as taken
  char* m_block = nullptr;   // the samples, then the summary
  size_t m_block_bytes = 0;
  int64_t m_count = 0;
  mutable int64_t m_written = 0; // samples [0, m_written) hold what was written or 0
  // Blocks [0, m_summarised) of the first summary level were built as their samples came.
  int64_t m_summarised = 0;
  int m_levels = 0;
  std::array<size_t, max_levels + 1> m_level_starts{};
};

// Shifts the values so that value i takes value i + shift; what comes from outside is zero.
template <class T>
void shift_samples(std::span<T> values, long long shift) {
  const long long count = static_cast<long long>(values.size());
  if (shift >= count || -shift >= count) {
    std::fill(values.begin(), values.end(), T{});
    return;
  }
  const size_t kept = static_cast<size_t>(count - (shift > 0 ? shift : -shift));
  if (shift > 0) {
    std::memmove(values.data(), values.data() + shift, kept * sizeof(T));
    std::fill(values.begin() + static_cast<std::ptrdiff_t>(kept), values.end(), T{});
  } else {
    std::memmove(values.data() - shift, values.data(), kept * sizeof(T));
    std::fill(values.begin(), values.begin() - shift, T{});
  }
}

} // namespace viewer
