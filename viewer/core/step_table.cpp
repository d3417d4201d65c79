/*
 * Builds the table of axis steps at compile time and works out where the major ticks of a time
 * axis fall. The two are independent: time_axis_ticks takes its spacing in pixels and does not
 * look at the table.
 */
#include "viewer/core/step_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace viewer {
namespace {

constexpr double powers_of_ten[18] = {1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
                                      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8};
constexpr double mantissas[4] = {1.0, 2.5, 5.0, 7.5};
constexpr int subdivisions[4] = {4, 5, 5, 3};

constexpr std::array<scale_step, scale_step_count> make_table() {
  std::array<scale_step, scale_step_count> table{};
  for (int j = 0; j < 18; ++j)
    for (int m = 0; m < 4; ++m)
      table[static_cast<size_t>(4 * j + m)] = {mantissas[m] * powers_of_ten[j], subdivisions[m],
                                               std::max(0, 2 - (j - 9))};
  // These entries break the rising order, 9e7 following 7.5e8, so a search cannot rely on a sorted
  // table.
  table[72] = {9e7, 3, 0};
  table[73] = {9e10, 3, 0};
  table[74] = {9e15, 3, 0};
  return table;
}

constexpr std::array<scale_step, scale_step_count> table = make_table();

} // namespace

const std::array<scale_step, scale_step_count>& step_table() { return table; }

std::vector<axis_tick> time_axis_ticks(double zero_x, double step_pixels, double left, double right) {
  std::vector<axis_tick> ticks;
  // Written as negations so that NaN is refused too.
  if (!(step_pixels > 0) || !std::isfinite(zero_x) || !(left <= right))
    return ticks;
  // The first multiple whose tick can lie inside: the ticks before it lie outside.
  const double first_after = std::max(0.0, std::ceil((left - zero_x) / step_pixels));
  for (double k = first_after; ticks.size() < static_cast<std::size_t>(max_axis_ticks); ++k) {
    const double x = zero_x + k * step_pixels;
    if (x > right)
      break;
    if (x >= left)
      ticks.push_back({x, k, false});
  }
  // Starts at 1 because the first loop covers zero. With zero at 100, step 50 and range 0 to 220,
  // the ticks are 100, 150, 200, then 50, 0. Both loops share one limit.
  const double first_before = std::max(1.0, std::ceil((zero_x - right) / step_pixels));
  for (double k = first_before; ticks.size() < static_cast<std::size_t>(max_axis_ticks); ++k) {
    const double x = zero_x - k * step_pixels;
    if (x < left)
      break;
    if (x <= right)
      ticks.push_back({x, k, true});
  }
  return ticks;
}

} // namespace viewer
