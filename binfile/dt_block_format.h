#pragma once
// The block container's layout on disk, shared by the block reader and writer.
// A block: header {u16 type, u16 subtype, u32 length, u16 flags}, an optional u16 index
// (flag 4, counted in the length), the data, and a u32 trailer not counted in the length
// (the CRC-16 of index and data when flags & 3, else 0). All integers little-endian.

#include <array>
#include <cstdint>

namespace binfile {

inline constexpr int header_size = 10;
inline constexpr int index_size = 2;
inline constexpr int trailer_size = 4;

inline constexpr std::uint16_t flag_crc_mask = 0x3;
inline constexpr std::uint16_t flag_index = 0x4;

struct block_header {
  std::uint16_t type = 0;
  std::uint16_t subtype = 0;
  std::uint32_t length = 0;
  std::uint16_t flags = 0;

  bool is_checked() const { return (flags & flag_crc_mask) != 0; }
  bool has_index() const { return (flags & flag_index) != 0; }
};

using header_bytes = std::array<unsigned char, header_size>;

inline void put_u16(unsigned char* out, std::uint16_t value) {
  out[0] = static_cast<unsigned char>(value);
  out[1] = static_cast<unsigned char>(value >> 8);
}

inline void put_u32(unsigned char* out, std::uint32_t value) {
  put_u16(out, static_cast<std::uint16_t>(value));
  put_u16(out + 2, static_cast<std::uint16_t>(value >> 16));
}

inline std::uint16_t get_u16(const unsigned char* in) {
  return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

inline std::uint32_t get_u32(const unsigned char* in) {
  return get_u16(in) | (static_cast<std::uint32_t>(get_u16(in + 2)) << 16);
}

inline header_bytes encode_header(const block_header& header) {
  header_bytes out{};
  put_u16(&out[0], header.type);
  put_u16(&out[2], header.subtype);
  put_u32(&out[4], header.length);
  put_u16(&out[8], header.flags);
  return out;
}

inline block_header decode_header(const header_bytes& in) {
  return {get_u16(&in[0]), get_u16(&in[2]), get_u32(&in[4]), get_u16(&in[8])};
}

} // namespace binfile
