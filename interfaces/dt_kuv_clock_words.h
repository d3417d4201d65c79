#pragma once
// The device clock record crosses the set-clock operation of the device client
// (dt_rpc_kuv::device_service_15) by value: its ten bytes as three 32-bit words, as the
// record lies in memory, the last two bytes of the third word 0. Caller and client pack and
// unpack it with these two functions only.

#include "interfaces/dt_rpc_kuv.h"

#include <array>
#include <cstdint>
#include <cstring>

struct dt_kuv_clock_words {
  int32_t first = 0;
  int32_t second = 0;
  int32_t third = 0;
};

inline dt_kuv_clock_words to_clock_words(const dt_kuv_clock& clock) {
  std::array<unsigned char, 3 * sizeof(int32_t)> bytes{};
  std::memcpy(bytes.data(), &clock, sizeof clock);
  dt_kuv_clock_words words;
  std::memcpy(&words.first, bytes.data(), sizeof(int32_t));
  std::memcpy(&words.second, bytes.data() + 4, sizeof(int32_t));
  std::memcpy(&words.third, bytes.data() + 8, sizeof(int32_t));
  return words;
}

inline dt_kuv_clock from_clock_words(int32_t first, int32_t second, int32_t third) {
  std::array<unsigned char, 3 * sizeof(int32_t)> bytes{};
  std::memcpy(bytes.data(), &first, sizeof(int32_t));
  std::memcpy(bytes.data() + 4, &second, sizeof(int32_t));
  std::memcpy(bytes.data() + 8, &third, sizeof(int32_t));
  dt_kuv_clock clock{};
  std::memcpy(&clock, bytes.data(), sizeof clock);
  return clock;
}
