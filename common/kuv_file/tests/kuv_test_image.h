#pragma once
// A parameter image for the tests and seeds of the .kuv file: keys and values that differ at
// every position and in every set, so that a swapped or shifted entry shows.

#include "common/kuv_file/kuv_file.h"

#include <memory>

namespace kuv_test {

inline std::unique_ptr<kuv_file::keys> make_keys() {
  auto at = std::make_unique<kuv_file::keys>();
  for (int i = 0; i < kuv_file::system_count; ++i)
    at->system[i] = {std::uint16_t(1 + i / 3), std::uint16_t(1 + i % 3)};
  for (int i = 0; i < kuv_file::protection_count; ++i)
    at->protection[i] = {std::uint16_t(5000 + i / 2), std::uint16_t(1 + i % 2)};
  return at;
}

inline std::unique_ptr<kuv_file::values> make_values(std::int32_t seed = 0) {
  auto image = std::make_unique<kuv_file::values>();
  for (int i = 0; i < kuv_file::system_count; ++i)
    image->system[i] = seed + i * 7 - 1000;
  for (int set = 0; set < kuv_file::protection_sets; ++set)
    for (int i = 0; i < kuv_file::protection_count; ++i)
      image->protection[set][i] = seed + (set + 1) * 100000 + i;
  return image;
}

inline kuv_file::ident model_t_ident() { return {1, 6, 3, 0, 2, 0x0102, 0x0304}; }

inline constexpr char fixed_date[] = "Monday, December 14, 2026";

} // namespace kuv_test
