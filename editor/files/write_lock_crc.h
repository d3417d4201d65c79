#pragma once
// The check value of a write-lock password: CRC-16 with the reflected polynomial 0xA001,
// register 0xFFFF at the start and no final XOR, over the password's bytes as typed (no
// terminator). The password itself is never kept; the drawing and the store hold this value.

#include "binfile/dt_crc.h"

#include <cstdint>
#include <string_view>

namespace pentrix {

class CWriteLockCrc {
public:
  void reset() { m_crc.reset(); }
  void update(std::string_view bytes) {
    m_crc.update(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  }
  std::uint16_t value() const { return m_crc.get_value(); }

private:
  // A class of its own beside the block files' CRC-16, so the two tables never meet.
  dt_crc<std::uint16_t, 0xA001, 0xFFFF> m_crc;
};

inline std::uint16_t write_lock_crc(std::string_view password) {
  CWriteLockCrc crc;
  crc.update(password);
  return crc.value();
}

} // namespace pentrix
