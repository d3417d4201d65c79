#include "viewer/core/step_table.h"

#include <algorithm>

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
  table[72] = {9e7, 3, 0};
  table[73] = {9e10, 3, 0};
  table[74] = {9e15, 3, 0};
  return table;
}

constexpr std::array<scale_step, scale_step_count> table = make_table();

} // namespace

const std::array<scale_step, scale_step_count>& step_table() { return table; }

} // namespace viewer
