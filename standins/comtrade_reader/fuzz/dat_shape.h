#pragma once
// The first four bytes of an input of the data file's fuzz target give the record's shape:
// file type (bits 0 and 1 of byte 0: ASCII, BINARY, BINARY32, FLOAT32), analog channels (byte 1, at most 255), digital
// channels (byte 2), samples (byte 3); the rest is the data file. Bit 2 of byte 0: the whole
// record's samples are handed over in columns (read_data_with_blocks), else value by value.

#include "tools/recordgen/comtrade_generator.h"

#include <string>

namespace comtrade_fuzz {

inline constexpr size_t shape_size = 4;

inline bool in_columns(const std::uint8_t* shape) { return (shape[0] & 4) != 0; }

inline std::string shape_header(const recordgen::comtrade_spec& spec) {
  const int type = spec.binary ? 1 + static_cast<int>(spec.binary_type) : 0;
  return {static_cast<char>(type), static_cast<char>(spec.analog), static_cast<char>(spec.digital),
          static_cast<char>(spec.samples)};
}

} // namespace comtrade_fuzz
