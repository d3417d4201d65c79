#pragma once
// The interlocking matrix: one block for each of the five switchgears, each its power output
// code and five terms of five ON and five terms of five OFF operand codes.

#include <cstdint>

namespace pentrix {

inline constexpr int switchgear_blocks = 5;
inline constexpr int operand_codes = 25; // term t, operand j at 5t + j

struct dt_binfile_logic_block {
  std::uint16_t header = 0; // the switchgear's power output code
  std::uint16_t on[operand_codes] = {};
  std::uint16_t off[operand_codes] = {};
};
static_assert(sizeof(dt_binfile_logic_block) == 102);

struct dt_binfile_logic {
  dt_binfile_logic_block blocks[switchgear_blocks];

  // Every ON and OFF code to 0; the header words stay.
  void clear_codes();
  // Header words and codes to 0.
  void clear();
};
static_assert(sizeof(dt_binfile_logic) == 510);

} // namespace pentrix
