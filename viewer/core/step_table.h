#pragma once
// The scale steps of the time axis and of the analog y axis: 75 entries. Entry 4j + m
// (j = 0..17, m = 0..3) is (1, 2.5, 5, 7.5)[m] x 10^(j - 9) with (4, 5, 5, 3)[m] sub-divisions
// and max(0, 2 - (j - 9)) decimals, so entries 0..71 run from 1e-9 to 7.5e8; entries 72..74
// are 9e7, 9e10 and 9e15 with 3 sub-divisions and no decimals.

#include <array>
#include <vector>

namespace viewer {

struct scale_step {
  double step;
  int subdivisions;
  int decimals;
};

inline constexpr int scale_step_count = 75;

const std::array<scale_step, scale_step_count>& step_table();

// A major tick of the time axis: at x, multiple steps from the trigger (before it when
// negative).
struct axis_tick {
  double x;
  double multiple;
  bool negative;
};
inline constexpr int max_axis_ticks = 10000;

// The major ticks between left and right (both included) of an axis whose zero lies at zero_x
// and whose ticks stand step_pixels apart: zero and the ticks after it from left to right, then
// those before it from right to left. None for a step that is not positive; at most
// max_axis_ticks.
std::vector<axis_tick> time_axis_ticks(double zero_x, double step_pixels, double left, double right);

} // namespace viewer
