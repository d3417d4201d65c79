#pragma once
// Passwords with a chosen checksum: prefix followed by four bytes that bring the CRC-32
// register to the target, found by solving the CRC's linear equations over GF(2). The
// result is returned as UTF-8 (each Windows-1252 byte maps to one character).

#include "binfile/dt_crc.h"
#include "platform/text/cp1252.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace password_test {

inline uint32_t crc_from(uint32_t start, const std::array<unsigned char, 4>& bytes) {
  dt_crc32 crc(start, 0);
  return crc.compute(bytes.data(), 4);
}

inline std::array<unsigned char, 4> bytes_of(uint32_t x) {
  return {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)};
}

// Four bytes after prefix that give target; nothing when a zero byte would be needed.
inline std::optional<std::string> forge_cp1252(const std::string& prefix, uint32_t target) {
  dt_crc32 crc;
  const uint32_t start = crc.compute(reinterpret_cast<const unsigned char*>(prefix.data()), int(prefix.size()));
  const uint32_t base = crc_from(start, bytes_of(0));
  // Rows of the augmented system: bit r of sum(x_i * column_i) must equal bit r of wanted.
  std::array<uint64_t, 32> rows{};
  const uint32_t wanted = target ^ base;
  for (int i = 0; i < 32; ++i) {
    const uint32_t column = crc_from(start, bytes_of(1u << i)) ^ base;
    for (int r = 0; r < 32; ++r)
      if (column >> r & 1)
        rows[r] |= uint64_t(1) << i;
  }
  for (int r = 0; r < 32; ++r)
    if (wanted >> r & 1)
      rows[r] |= uint64_t(1) << 32;
  int rank = 0;
  std::array<int, 32> pivot_of_row{};
  for (int col = 0; col < 32 && rank < 32; ++col) {
    int pivot = -1;
    for (int r = rank; r < 32; ++r)
      if (rows[r] >> col & 1)
        pivot = r;
    if (pivot < 0)
      continue;
    std::swap(rows[rank], rows[pivot]);
    for (int r = 0; r < 32; ++r)
      if (r != rank && (rows[r] >> col & 1))
        rows[r] ^= rows[rank];
    pivot_of_row[rank++] = col;
  }
  uint32_t x = 0;
  for (int r = 0; r < rank; ++r)
    if (rows[r] >> 32 & 1)
      x |= 1u << pivot_of_row[r];
  const std::array<unsigned char, 4> tail = bytes_of(x);
  if (crc_from(start, tail) != target)
    return std::nullopt;
  for (unsigned char b : tail)
    if (b == 0)
      return std::nullopt;
  return prefix + std::string(tail.begin(), tail.end());
}

// A UTF-8 password whose checksum is target.
inline std::string password_with_checksum(uint32_t target) {
  for (char c = 'a'; c <= 'z'; ++c)
    if (std::optional<std::string> bytes = forge_cp1252(std::string("pw") + c, target))
      return zov::cp1252_to_utf8(*bytes);
  return {};
}

} // namespace password_test
