#pragma once
// The first four bytes of an input of the data file's fuzz target give the record's shape:
// file type (bit 0 of byte 0: BINARY), analog channels (byte 1, at most 255), digital
// channels (byte 2), samples (byte 3); the rest is the data file.

#include "tools/recordgen/comtrade_generator.h"

#include <string>

namespace comtrade_fuzz {

inline constexpr size_t shape_size = 4;

inline std::string shape_header(const recordgen::comtrade_spec& spec) {
  return {static_cast<char>(spec.binary ? 1 : 0), static_cast<char>(spec.analog), static_cast<char>(spec.digital),
          static_cast<char>(spec.samples)};
}

} // namespace comtrade_fuzz
