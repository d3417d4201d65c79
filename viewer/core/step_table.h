#pragma once
// The scale steps of the time axis and of the analog y axis: 75 entries. Entry 4j + m
// (j = 0..17, m = 0..3) is (1, 2.5, 5, 7.5)[m] x 10^(j - 9) with (4, 5, 5, 3)[m] sub-divisions
// and max(0, 2 - (j - 9)) decimals, so entries 0..71 run from 1e-9 to 7.5e8; entries 72..74
// are 9e7, 9e10 and 9e15 with 3 sub-divisions and no decimals.

#include <array>

namespace viewer {

struct scale_step {
  double step;
  int subdivisions;
  int decimals;
};

inline constexpr int scale_step_count = 75;

const std::array<scale_step, scale_step_count>& step_table();

} // namespace viewer
