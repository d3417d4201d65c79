#pragma once
// A block header as the block reader reports it.

#include <cstdint>

#pragma pack(push, 1)
struct dt_block_info {
  static constexpr std::uint16_t no_index = 0xFFFF;

  std::uint16_t type;
  std::uint16_t subtype;
  std::uint16_t index;  // no_index when the block has none
  std::uint32_t length; // data bytes, without the index word
};
#pragma pack(pop)
static_assert(sizeof(dt_block_info) == 10);
