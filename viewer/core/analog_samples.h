#pragma once
// The samples of an analog channel in the width their source gives them: 16-bit or 32-bit
// counts, 32-bit floats, or doubles where the source is text or hands computed values. A
// channel of counts keeps the scale that makes them values, and every value read, drawn or
// exported is computed as its reader would have computed it (count x multiplier x factor +
// offset, in that order), so it equals to the last bit the double the reader would have handed
// over. The min/max summary is kept in the samples' width; the scale is monotonic, so the
// smallest and largest count give the smallest and largest value.
//
// A source value that does not fit the width (a count beyond 16 bits in a channel kept in 16,
// a source's mark for "no value") widens the channel to the next width that holds it, doubles
// at the most; so do an offset that turns a count of 0 into something other than 0.0 where
// samples are left out or shifted in, since such samples read 0.0.

#include "viewer/core/sample_array.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace viewer {

enum class sample_width : uint8_t { int16, int32, float32, float64 };

// value = count x multiplier x factor + offset. The defaults change no bit of any value: an
// offset of -0.0 leaves the sign of a zero as it is.
struct sample_scale {
  double multiplier = 1.0;
  double factor = 1.0;
  double offset = -0.0;
};

// A block of source values: value i lies at values + i * stride, little-endian, in the source
// width; marked: the width's mark (-2^15, -2^31, a float that is not finite) is no value and
// reads 0.0.
struct raw_column {
  const char* values = nullptr;
  ptrdiff_t stride = 0;
  sample_width source = sample_width::float64;
  bool marked = false;
};

class analog_samples {
  // work(the array of the samples' width).
  template <class Self, class Visit>
  static decltype(auto) visit_width(Self& self, Visit&& work) {
    switch (self.m_width) {
    case sample_width::int16:
      return work(self.m_int16);
    case sample_width::int32:
      return work(self.m_int32);
    case sample_width::float32:
      return work(self.m_float32);
    case sample_width::float64:
      break;
    }
    return work(self.m_doubles);
  }
  template <class Visit>
  decltype(auto) visit(Visit&& work) const {
    return visit_width(*this, work);
  }
  template <class Visit>
  decltype(auto) visit_mutable(Visit&& work) {
    return visit_width(*this, work);
  }

public:
  // Room for count samples kept in width, 0.0 each until written; false when it cannot be had.
  bool allocate(int64_t count, sample_width width = sample_width::float64, const sample_scale& scale = {});
  void release();

  int64_t size() const { return m_size; }
  sample_width width() const { return m_width; }
  const sample_scale& scale() const { return m_scale; }

  // The value at index (0 <= index < size()); 0.0 for a sample not written.
  double get(int64_t index) const {
    return visit([&](const auto& values) {
      return index < values.written() ? decode(values.get(index)) : 0.0;
    });
  }
  // Stores a computed value; a channel of counts becomes one of doubles first. False when
  // that memory could not be had.
  bool set(int64_t index, double value) {
    if (m_width != sample_width::float64 && !widen(sample_width::float64, written()))
      return false;
    m_doubles.set(index, value);
    return true;
  }
  // Stores count source values from first on (first + count <= size()); false when the
  // widening they needed could not get its memory.
  bool set_block(int64_t first, int64_t count, const raw_column& column);

  // Every sample not written reads 0.0 from here on; false when the widening that needs ran
  // out of memory (the samples then stay as they were).
  bool complete();
  // Shifts the samples so that sample i takes sample i + shift; what comes in is 0.0.
  bool shift(long long shift);
  bool build_summary();
  int64_t memory_bytes() const;

  int levels() const {
    return visit([](const auto& values) { return values.levels(); });
  }
  static int64_t block_size(int level) { return sample_array<double>::block_size(level); }
  int level_for(double samples_per_pixel) const {
    return visit([&](const auto& values) { return values.level_for(samples_per_pixel); });
  }
  int64_t level_entries(int level) const {
    return visit([&](const auto& values) { return static_cast<int64_t>(values.level(level).size()); });
  }
  // Smallest and largest value of the entries [first, last] of a summary level.
  min_max<double> level_range(int level, int64_t first, int64_t last) const;
  // Smallest and largest value of the samples [first, end); {0, 0} for an empty range.
  min_max<double> envelope(int64_t first, int64_t end) const;
  // The values of [first, end) in order, each handed to take.
  template <class Take>
  void for_each(int64_t first, int64_t end, Take&& take) const {
    visit([&](const auto& values) {
      const int64_t written = std::min(end, values.written());
      int64_t i = first;
      for (; i < written; ++i)
        take(decode(values.get(i)));
      for (; i < end; ++i)
        take(0.0);
    });
  }
  // Every value, as the reader would have handed it over.
  std::vector<double> samples() const;

private:
  template <class T>
  double decode(T raw) const {
    if constexpr (std::is_same_v<T, double>)
      return raw;
    else
      return static_cast<double>(raw) * m_scale.multiplier * m_scale.factor + m_scale.offset;
  }
  template <class T>
  min_max<double> decode(const min_max<T>& range) const {
    const double low = decode(range.min), high = decode(range.max);
    return m_descending ? min_max<double>{high, low} : min_max<double>{low, high};
  }
  // Whether a sample of 0 in the width reads 0.0 exactly.
  bool zero_reads_zero() const;
  // Samples written so far (in order from the first).
  int64_t written() const;
  // Moves samples [0, keep) to a wider kind (the rest reads 0.0 until written again); false when
  // its memory could not be had.
  bool widen(sample_width to, int64_t keep);
  template <class From, class To>
  bool widen_into(const sample_array<From>& from, sample_array<To>& to, sample_width width, int64_t keep);
  // Stores a block of source values; false when one was not stored as it is (a mark of no
  // value, a count the width cannot hold): the block is then to be stored again, wider.
  template <class Source, class Stored>
  bool store(int64_t first, int64_t count, const raw_column& column, sample_array<Stored>& values);
  template <class Source>
  bool deliver(int64_t first, int64_t count, const raw_column& column);

  sample_array<int16_t> m_int16;
  sample_array<int32_t> m_int32;
  sample_array<float> m_float32;
  sample_array<double> m_doubles;
  sample_width m_width = sample_width::float64;
  sample_scale m_scale;
  bool m_descending = false;
  int64_t m_size = 0;
};

} // namespace viewer
