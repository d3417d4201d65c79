#pragma once
// Small helpers of the simulated relay: texts in the relay's two languages and a
// repeatable pseudo-random number from a few integers.

#include "platform/text/text_fill.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace relay_sim {

inline constexpr int32_t language_german = 2;

// A device text (Windows-1252 bytes) in German and English.
struct bilingual {
  std::string_view german;
  std::string_view english;

  // The text in the relay's language: German for 2, English otherwise.
  std::string_view in(int32_t language) const { return language == language_german ? german : english; }
};

// The pattern with its "%d" filled by the number (the pattern itself when it has none).
inline std::string numbered(std::string_view pattern, int number) {
  return zov::fill_placeholders(pattern, {std::to_string(number)});
}

// A number in [0, 1) that depends only on a and b.
inline double scatter(uint64_t a, uint64_t b) {
  uint64_t x = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  return static_cast<double>(x >> 11) * 0x1.0p-53;
}

} // namespace relay_sim
