#pragma once
// The operands of an interlocking condition: the table of names and codes, the name a matrix
// word shows, the code a cell text stores, and the operands a cell offers.

#include "devicelib/core/ilock_host.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devicelib {

struct Operand {
  std::string_view name;
  std::uint16_t code = 0;
};

// Code 3(n-1)+1 is switchgear n on, 3(n-1)+2 off, 3(n-1)+3 failed; 0 is no operand. A word w
// of the matrix shows row w; the last row stands for no condition.
inline constexpr std::array<Operand, 17> operand_table{{
    {"----", 0},     {"S1 on", 1},   {"S1 off", 2},  {"S1 fail", 3},  {"S2 on", 4},
    {"S2 off", 5},   {"S2 fail", 6}, {"S3 on", 7},   {"S3 off", 8},   {"S3 fail", 9},
    {"S4 on", 10},   {"S4 off", 11}, {"S4 fail", 12}, {"S5 on", 13},  {"S5 off", 14},
    {"S5 fail", 15}, {"ILOCK_NO_CONDITION", 0},
}};

// The rows a cell text is stored by: "----" up to "S5 off", of which the failure positions
// match no text (they can be shown, never chosen).
inline constexpr std::size_t storable_rows = 15;

// The name matrix word shows. Words beyond the table (the drawing keeps two decimal digits)
// show "----".
std::string_view operand_name(std::uint16_t word);

// The code of a cell text that equals the name of a storable row exactly, failure positions
// apart; none otherwise.
std::optional<std::uint16_t> operand_code(std::string_view text);

// The operands an editable cell offers: "----", and the on and off operands of every
// switchgear whose row pair wants interlocking, in table order; never a failure position.
std::vector<std::string> operand_choices(const RowPairs& pairs);

} // namespace devicelib
