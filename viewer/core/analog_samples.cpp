/*
 * Keeps a channel's samples in the narrowest of four widths that holds them and reads them back as
 * scaled doubles. set_block picks the source type and passes the block to deliver, which has store
 * write it and widens the whole array when a value does not fit. m_width names the array in use,
 * so it changes only together with the data. Call allocate first, then deliver the blocks in
 * ascending order, since widening in mid-delivery keeps only the samples before the block.
 * build_summary comes last and first settles what unwritten samples read.
 */
#include "viewer/core/analog_samples.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

namespace viewer {
namespace {

template <class Source>
Source load_value(const char* at) {
  // Copied by bytes because a column's stride may put a value at an address not aligned for its
  // type.
  Source value;
  std::memcpy(&value, at, sizeof value); // the host is little-endian, as the sources are
  return value;
}

// For counts the mark is the smallest value of the type; for floating point any NaN or infinity
// counts as no value.
template <class Source>
bool is_no_value(Source value) {
  if constexpr (std::is_same_v<Source, int16_t>)
    return value == INT16_MIN;
  else if constexpr (std::is_same_v<Source, int32_t>)
    return value == INT32_MIN;
  else
    return !std::isfinite(value);
}

// Whether one of n counts is the mark of no value (the smallest count of its width).
template <class Count>
bool holds_no_value(const Count* counts, int64_t n) {
  // Shared by both loops: the second takes up where the vectors stop, or does all the work where
  // there are none.
  int64_t i = 0;
#if defined(__SSE2__)
  // 64 bytes compared at a time: the search costs little beside the copy before it.
  constexpr int64_t per_vector = 16 / sizeof(Count);
  const __m128i mark = sizeof(Count) == 2 ? _mm_set1_epi16(INT16_MIN) : _mm_set1_epi32(INT32_MIN);
  const auto equal = [&](int64_t at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + at));
    return sizeof(Count) == 2 ? _mm_cmpeq_epi16(v, mark) : _mm_cmpeq_epi32(v, mark);
  };
  // A turn covers 32 counts of 16 bits or 16 of 32 bits. Of 70 16-bit counts, two turns cover 64
  // and the plain loop the last 6.
  for (; i + 4 * per_vector <= n; i += 4 * per_vector) {
    const __m128i found = _mm_or_si128(_mm_or_si128(equal(i), equal(i + per_vector)),
                                       _mm_or_si128(equal(i + 2 * per_vector), equal(i + 3 * per_vector)));
    if (_mm_movemask_epi8(found) != 0)
      return true;
  }
#endif
  for (; i < n; ++i)
    if (is_no_value(counts[i]))
      return true;
  return false;
}

template <class Source>
constexpr sample_width width_of() {
  if constexpr (std::is_same_v<Source, int16_t>)
    return sample_width::int16;
  else if constexpr (std::is_same_v<Source, int32_t>)
    return sample_width::int32;
  else if constexpr (std::is_same_v<Source, float>)
    return sample_width::float32;
  else
    return sample_width::float64;
}

// Whether samples kept in width take the source's values as they are (32-bit counts into 16
// bits: as long as each fits, which the storing checks).
bool takes_as_they_are(sample_width width, sample_width source) {
  // Doubles accept every source because store decodes counts and floats on the way in.
  return width == sample_width::float64 || width == source ||
         (width == sample_width::int32 && source == sample_width::int16) ||
         (width == sample_width::int16 && source == sample_width::int32);
}

// The narrowest width that holds what both hold: 16-bit counts fit 32-bit ones, anything else
// takes doubles.
sample_width joined(sample_width a, sample_width b) {
  if (a == b)
    return a;
  const auto counts = [](sample_width w) { return w == sample_width::int16 || w == sample_width::int32; };
  return counts(a) && counts(b) ? sample_width::int32 : sample_width::float64;
}

// The width that holds the source values of the column: their own, 16 bits where 32-bit counts
// all fit 16, doubles where one is the mark of no value.
template <class Source>
sample_width needed_width(int64_t count, const raw_column& column) {
  if constexpr (std::is_same_v<Source, double>) {
    return sample_width::float64;
  } else {
    // Only 32-bit counts can be narrowed; other sources keep their own width. One value such as
    // 40000 is enough to keep the block at 32 bits.
    bool narrow = std::is_same_v<Source, int32_t>;
    for (int64_t i = 0; i < count; ++i) {
      const Source value = load_value<Source>(column.values + i * column.stride);
      // Ends the search at once: a missing value is stored as 0.0, and only the doubles can hold
      // that whatever the scale.
      if (column.marked && is_no_value(value))
        return sample_width::float64;
      if constexpr (std::is_same_v<Source, int32_t>)
        narrow = narrow && value >= INT16_MIN && value <= INT16_MAX;
    }
    return narrow ? sample_width::int16 : width_of<Source>();
  }
}

} // namespace

bool analog_samples::allocate(int64_t count, sample_width width, const sample_scale& scale) {
  release();
  // Set before the allocation because the visit picks the array by it. m_size follows only on
  // success, so a failed call leaves an object of no samples.
  m_width = width;
  m_scale = scale;
  // Only the signs matter: 0.5 with -2 sets the flag, -0.5 with -2 does not.
  m_descending = std::signbit(scale.multiplier) != std::signbit(scale.factor);
  if (!visit_mutable([&](auto& values) { return values.allocate(count); }))
    return false;
  m_size = count;
  return true;
}

// Empties all four arrays, whichever is in use. With the size at 0, set_block then refuses any
// block that is not empty and envelope returns an empty result.
void analog_samples::release() {
  m_int16.release();
  m_int32.release();
  m_float32.release();
  m_doubles.release();
  m_size = 0;
}

bool analog_samples::zero_reads_zero() const {
  return visit([&](const auto& values) {
    using T = std::remove_cvref_t<decltype(values.get(0))>;
    // Compares bits, so a scale that turns a count of 0 into -0.0 does not pass as zero either.
    return std::bit_cast<uint64_t>(decode(T{})) == 0;
  });
}

int64_t analog_samples::written() const {
  return visit([](const auto& values) { return values.written(); });
}

template <class From, class To>
bool analog_samples::widen_into(const sample_array<From>& from, sample_array<To>& to, sample_width width,
                                int64_t keep) {
  // A failed allocation leaves the old array and m_width as they were, so the samples stay
  // readable.
  if (!to.allocate(m_size))
    return false;
  // Moves the first keep samples only; those behind them count as not written in the new array.
  // Counts going to doubles are decoded here, so the scale is already applied to what is stored.
  to.set_run(0, keep, [&](int64_t i) {
    if constexpr (std::is_same_v<To, double>)
      return decode(from.get(i));
    else
      return static_cast<To>(from.get(i));
  });
  m_width = width;
  return true;
}

bool analog_samples::widen(sample_width to, int64_t keep) {
  if (to == m_width)
    return true;
  const sample_width was = m_width;
  // Only 16 to 32 bits keeps the counts as counts. Every other change goes to doubles.
  const bool moved =
      to == sample_width::int32 && was == sample_width::int16
          ? widen_into(m_int16, m_int32, to, keep)
          : visit([&](const auto& values) { return widen_into(values, m_doubles, sample_width::float64, keep); });
  if (!moved)
    return false;
  // Uses the width from before, since m_width already names the new array. The old one is freed
  // only after the copy, so both take memory for a while.
  if (was == sample_width::int16)
    m_int16.release();
  else if (was == sample_width::int32)
    m_int32.release();
  else if (was == sample_width::float32)
    m_float32.release();
  return true;
}

// Returns false when a value cannot be kept in this width. The block may by then be written with
// wrong values, and deliver has to store it again.
template <class Source, class Stored>
bool analog_samples::store(int64_t first, int64_t count, const raw_column& column, sample_array<Stored>& values) {
  if constexpr (std::is_same_v<Stored, Source> && std::is_integral_v<Source>) {
    // Counts kept as they come: copied first, then the copy, in one piece, searched for the
    // mark. The strided loop does nothing but copy; the search compares many at a time.
    bool marked = false;
    // The span may arrive in several pieces, so marked gathers the result over all of them.
    values.set_span(first, count, [&](Stored* out, int64_t from, int64_t n) {
      const char* at = column.values + from * column.stride;
      for (int64_t i = 0; i < n; ++i, at += column.stride)
        out[i] = load_value<Source>(at);
      marked = marked || (column.marked && holds_no_value(out, n));
    });
    return !marked;
  }
  if constexpr (std::is_same_v<Stored, double> && std::is_same_v<Source, double>) {
    // Doubles side by side (a text reader's column): copied in one piece.
    if (column.stride == sizeof(double)) {
      values.set_span(first, count, [&](double* out, int64_t from, int64_t n) {
        std::memcpy(out, column.values + from * column.stride, static_cast<size_t>(n) * sizeof(double));
      });
      return true;
    }
  }
  bool as_they_are = true;
  values.set_run(first, count, [&](int64_t i) -> Stored {
    const Source value = load_value<Source>(column.values + i * column.stride);
    if constexpr (std::is_same_v<Stored, double>) {
      if constexpr (std::is_same_v<Source, double>)
        return value;
      else
        return column.marked && is_no_value(value) ? 0.0 : decode(value);
    } else {
      const auto kept = static_cast<Stored>(value);
      as_they_are &= !(column.marked && is_no_value(value));
      // Casts back to see whether the count survived: 40000 in 16 bits becomes -25536, which
      // differs, so the block is reported as not fitting.
      if constexpr (sizeof(Stored) < sizeof(Source))
        as_they_are &= static_cast<Source>(kept) == value;
      return kept;
    }
  });
  return as_they_are;
}

template <class Source>
bool analog_samples::deliver(int64_t first, int64_t count, const raw_column& column) {
  constexpr sample_width source = width_of<Source>();
  // Widens ahead where the types can never agree, such as floats arriving after 16-bit counts.
  // Everything written so far is kept.
  if (!takes_as_they_are(m_width, source) && !widen(joined(m_width, source), written()))
    return false;
  const auto stored = [&] {
    return visit_mutable([&](auto& values) { return store<Source>(first, count, column, values); });
  };
  if (stored())
    return true;
  // A value the width does not hold as it is: the block again, in a width that holds it.
  return widen(joined(m_width, needed_width<Source>(count, column)), first) && stored();
}

bool analog_samples::set_block(int64_t first, int64_t count, const raw_column& column) {
  // Written as a subtraction because first + count could overflow. An empty block succeeds
  // wherever it starts; a negative count or a block past the end fails.
  if (first < 0 || count <= 0 || first > m_size - count)
    return count == 0;
  // The argument serves only to carry the source type; its value is not used.
  const auto deliver = [&](auto source) { return this->deliver<decltype(source)>(first, count, column); };
  switch (column.source) {
  case sample_width::int16:
    return deliver(int16_t{});
  case sample_width::int32:
    return deliver(int32_t{});
  case sample_width::float32:
    return deliver(float{});
  case sample_width::float64:
    break;
  }
  return deliver(double{});
}

bool analog_samples::complete() {
  const int64_t written = visit([](const auto& values) { return values.written(); });
  // Samples never written must read 0.0. Where a count of 0 would decode to something else, the
  // samples move to doubles, in which zero is stored as itself.
  if (written < m_size && !zero_reads_zero() && !widen(sample_width::float64, written))
    return false;
  visit([](const auto& values) { values.complete(); });
  return true;
}

bool analog_samples::shift(long long shift) {
  if (shift == 0)
    return true;
  // Makes a stored 0 and a reading of 0.0 agree before the samples move, as complete does.
  if (!zero_reads_zero() && !widen(sample_width::float64, written()))
    return false;
  visit_mutable([&](auto& values) { shift_samples(values.samples(), shift); });
  return true;
}

bool analog_samples::build_summary() {
  // Goes first because it may change the width, and the visit below must reach the array then in
  // use.
  if (!complete())
    return false;
  return visit_mutable([](auto& values) { return values.build_summary(); });
}

int64_t analog_samples::memory_bytes() const {
  return visit([](const auto& values) { return values.memory_bytes(); });
}

// Takes last as included, unlike the end of envelope, and expects first and last to be valid
// entries of the level, as nothing is checked here. The entries are compared as stored and decoded
// once at the end.
min_max<double> analog_samples::level_range(int level, int64_t first, int64_t last) const {
  return visit([&](const auto& values) {
    const auto entries = values.level(level);
    auto range = entries[static_cast<size_t>(first)];
    for (int64_t i = first + 1; i <= last; ++i) {
      range.min = std::min(range.min, entries[static_cast<size_t>(i)].min);
      range.max = std::max(range.max, entries[static_cast<size_t>(i)].max);
    }
    return decode(range);
  });
}

min_max<double> analog_samples::envelope(int64_t first, int64_t end) const {
  first = std::max<int64_t>(first, 0);
  end = std::min(end, m_size);
  if (first >= end)
    return {};
  const bool zero_is_zero = zero_reads_zero();
  return visit([&](const auto& values) {
    const int64_t written = values.written();
    // The stored range can be used directly if it is fully written or if an unwritten count reads
    // 0.0 anyway.
    if (written >= end || zero_is_zero)
      return decode(values.envelope(first, end));
    // Samples not yet written read 0.0, whatever a count of 0 would read.
    min_max<double> range{0.0, 0.0};
    // With 100 samples written, a query from 50 to 200 decodes 50 to 99 and then stretches the
    // range to include 0: 3 to 7 becomes 0 to 7. A query wholly behind the written part gives 0 to
    // 0.
    if (first < written) {
      range = decode(values.envelope(first, written));
      range.min = std::min(range.min, 0.0);
      range.max = std::max(range.max, 0.0);
    }
    return range;
  });
}

// Decodes every sample into a new vector of 8 bytes each, however narrow the storage, so a million
// samples take 8 MB.
std::vector<double> analog_samples::samples() const {
  std::vector<double> out;
  out.reserve(static_cast<size_t>(m_size));
  for_each(0, m_size, [&](double value) { out.push_back(value); });
  return out;
}

} // namespace viewer
