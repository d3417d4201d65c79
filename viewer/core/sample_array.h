#pragma once
// The samples of one channel: one contiguous array, allocated zero-filled in one piece (pages
// nobody writes cost no memory), plus a min/max summary per power-of-two block that
// build_summary makes once the channel is filled. Drawing asks for the summary level that
// matches its samples per pixel, or for the envelope of any range, so its cost follows the
// pixels and not the samples.
//
// Memory: the samples, plus one min/max pair per 16 samples, per 32, per 64 ... : about one
// pair per 8 samples in all (a quarter of the samples' size for doubles).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace viewer {

// Zero-filled memory for samples, in one piece; large arrays come in huge pages where the
// system offers them, so filling millions of samples takes few page faults. Null on failure.
void* zeroed_storage(size_t bytes);
void release_zeroed_storage(void* storage, size_t bytes);

template <class T>
struct min_max {
  T min{};
  T max{};
};

template <class T>
class sample_array {
public:
  // The smallest block a summary entry covers; smaller spans are read from the samples.
  static constexpr int64_t first_block = 16;

  // Count zero-valued samples; false (and no samples) when they cannot be allocated.
  bool allocate(int64_t count) {
    release();
    if (count < 0 || static_cast<uint64_t>(count) > PTRDIFF_MAX / sizeof(T))
      return false;
    if (count == 0)
      return true;
    void* data = zeroed_storage(static_cast<size_t>(count) * sizeof(T));
    if (!data)
      return false;
    m_samples = std::unique_ptr<T[], storage_deleter>(static_cast<T*>(data), storage_deleter{static_cast<size_t>(count) * sizeof(T)});
    m_count = count;
    return true;
  }

  void release() {
    m_samples.reset();
    m_count = 0;
    drop_summary();
  }

  int64_t size() const { return m_count; }
  T* data() { return m_samples.get(); }
  const T* data() const { return m_samples.get(); }
  std::span<T> samples() { return {m_samples.get(), static_cast<size_t>(m_count)}; }
  std::span<const T> samples() const { return {m_samples.get(), static_cast<size_t>(m_count)}; }

  // The summary: level k has one entry per block of first_block << k samples (the last block
  // may be shorter), up to the level with a single entry.
  bool build_summary() {
    drop_summary();
    try {
      summarise_samples();
      while (m_level_starts.size() > 0 && level(levels() - 1).size() > 1)
        summarise_level(levels() - 1);
      return true;
    } catch (const std::bad_alloc&) {
      drop_summary();
      return false;
    }
  }

  void drop_summary() {
    m_summary.clear();
    m_summary.shrink_to_fit();
    m_level_starts.clear();
  }

  int levels() const { return static_cast<int>(m_level_starts.size()); }
  static int64_t block_size(int level) { return first_block << level; }
  std::span<const min_max<T>> level(int k) const {
    const size_t begin = m_level_starts[static_cast<size_t>(k)];
    const size_t end = k + 1 < levels() ? m_level_starts[static_cast<size_t>(k) + 1] : m_summary.size();
    return {m_summary.data() + begin, end - begin};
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
    min_max<T> result{m_samples[first], m_samples[first]};
    while (first < end) {
      const int k = largest_aligned_level(first, end);
      if (k < 0) {
        include(result, {m_samples[first], m_samples[first]});
        ++first;
        continue;
      }
      include(result, level(k)[static_cast<size_t>(first / block_size(k))]);
      first += block_size(k);
    }
    return result;
  }

  // Bytes held: samples and summary.
  int64_t memory_bytes() const {
    return m_count * static_cast<int64_t>(sizeof(T)) +
           static_cast<int64_t>(m_summary.capacity() * sizeof(min_max<T>) + m_level_starts.capacity() * sizeof(size_t));
  }

private:
  struct storage_deleter {
    size_t bytes = 0;
    void operator()(T* p) const { release_zeroed_storage(p, bytes); }
  };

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
    if (m_count <= first_block)
      return;
    const int64_t entries = (m_count + first_block - 1) / first_block;
    size_t total = 0;
    for (int64_t n = entries; n > 1; n = (n + 1) / 2)
      total += static_cast<size_t>(n);
    m_summary.resize(static_cast<size_t>(entries));
    m_summary.reserve(total + 1);
    m_level_starts.push_back(0);
    const T* samples = m_samples.get();
    for (int64_t block = 0; block < entries; ++block) {
      const int64_t begin = block * first_block;
      const int64_t end = std::min(begin + first_block, m_count);
      T low = samples[begin], high = samples[begin];
      for (int64_t i = begin + 1; i < end; ++i) {
        low = std::min(low, samples[i]);
        high = std::max(high, samples[i]);
      }
      m_summary[static_cast<size_t>(block)] = {low, high};
    }
  }

  // Appends the level above level k: each entry summarises two entries of level k.
  void summarise_level(int k) {
    const size_t begin = m_level_starts[static_cast<size_t>(k)];
    const size_t count = m_summary.size() - begin;
    m_level_starts.push_back(m_summary.size());
    for (size_t i = 0; i < count; i += 2) {
      min_max<T> pair = m_summary[begin + i];
      if (i + 1 < count)
        include(pair, m_summary[begin + i + 1]);
      m_summary.push_back(pair);
    }
  }

  std::unique_ptr<T[], storage_deleter> m_samples;
  int64_t m_count = 0;
  std::vector<min_max<T>> m_summary;
  std::vector<size_t> m_level_starts;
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
