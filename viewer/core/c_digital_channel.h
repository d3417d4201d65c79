#pragma once
// A binary track: one state per sample, 0 unknown (not set), 1 off, 2 on.

#include "viewer/core/c_channel.h"
#include "viewer/core/sample_array.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace viewer {

class CDigitalChannel final : public CChannel {
public:
  enum State : uint8_t { Unknown = 0, Off = 1, On = 2 };

  CDigitalChannel() {
    m_kind = Digital;
    m_axis_at_bottom = 1;
  }

  void AlignToOffset() override;
  /// The state's name from the string table ("Unknown", "Off", "On").
  int ValueText(int sample, std::string& out) override;
  /// "?", "0" or "1".
  int RawValueText(int sample, std::string& out) override;
  void CompleteSamples() override { m_states.complete(); }
  bool BuildSummary() override { return m_states.build_summary(); }
  int64_t MemoryBytes() const override { return m_states.memory_bytes(); }

  /// count states, all unknown; false when they cannot be held.
  bool InitStates();
  /// Stores on for a non-zero state, off for 0; 0 for an index outside the states.
  int SetState(int index, int state) {
    if (static_cast<uint64_t>(index) >= static_cast<uint64_t>(m_states.size()))
      return 0;
    m_states.set(index, state ? uint8_t{On} : uint8_t{Off});
    return 1;
  }
  /// Stores the states of samples first .. first + count - 1 from bit `bit` of the 16-bit
  /// little-endian word at words + i * stride (1 on, 0 off); 0 for a range outside the states.
  int SetColumn(int64_t first, int64_t count, const char* words, ptrdiff_t stride, int bit) {
    if (first < 0 || count < 0 || first > m_states.size() - count || bit < 0 || bit > 15)
      return 0;
    const char* byte = words + bit / 8;
    const int shift = bit % 8;
    m_states.set_run(first, count, [&](int64_t i) {
      return static_cast<uint8_t>(Off + ((static_cast<uint8_t>(byte[i * stride]) >> shift) & 1));
    });
    return 1;
  }
  /// Stores the states of samples first .. first + count - 1 from the byte at states + i *
  /// stride: 0 leaves the state unknown, 1 is off, any other byte on; 0 for a range outside
  /// the states.
  int SetStates(int64_t first, int64_t count, const char* states, ptrdiff_t stride) {
    if (first < 0 || count < 0 || first > m_states.size() - count)
      return 0;
    if (stride == 1) { // a reader's column of states: taken 16 at a time
      m_states.set_span(first, count, [&](uint8_t* out, int64_t from, int64_t n) { cap_states(out, states + from, n); });
      return 1;
    }
    m_states.set_run(first, count, [&](int64_t i) {
      return std::min(static_cast<uint8_t>(states[i * stride]), uint8_t{On});
    });
    return 1;
  }
  int GetState(int index) const;
  int IsOn(int index) const { return GetState(index) == On; }
  const sample_array<uint8_t>& States() const { return m_states; }

private:
  // out[i] := states[i], On for any byte above it.
  static void cap_states(uint8_t* out, const char* states, int64_t count) {
    int64_t i = 0;
#if defined(__SSE2__)
    const __m128i on = _mm_set1_epi8(static_cast<char>(On));
    for (; i + 16 <= count; i += 16) {
      const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(states + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_min_epu8(in, on));
    }
#endif
    for (; i < count; ++i)
      out[i] = std::min(static_cast<uint8_t>(states[i]), uint8_t{On});
  }

  sample_array<uint8_t> m_states;
};

} // namespace viewer
