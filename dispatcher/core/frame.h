#pragma once
// The frame the dispatcher routes: 1032 bytes whose first 32-bit word (little-endian) is the
// routing identifier; the rest is carried unchanged and never read. The core's incoming queue
// holds entries of 1036 bytes: the u32 index of the server connection that received the
// frame, then the frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dispatcher {

inline constexpr size_t FrameSize = 1032;
inline constexpr size_t IncomingEntrySize = 4 + FrameSize;

using Frame = std::array<uint8_t, FrameSize>;
using IncomingEntry = std::array<uint8_t, IncomingEntrySize>;

inline uint32_t read_u32le(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

inline void write_u32le(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[i] = uint8_t(value >> (8 * i));
}

// Identifiers arrive as signed 32-bit values; they are compared as bit patterns.
inline uint32_t routing_id(const Frame& frame) { return read_u32le(frame.data()); }
inline bool same_id(uint32_t routing, int32_t id) { return routing == uint32_t(id); }

inline IncomingEntry make_entry(uint32_t server_index, const Frame& frame) {
  IncomingEntry entry;
  write_u32le(entry.data(), server_index);
  std::memcpy(entry.data() + 4, frame.data(), FrameSize);
  return entry;
}

inline uint32_t entry_server(const IncomingEntry& entry) { return read_u32le(entry.data()); }

inline const uint8_t* entry_frame(const IncomingEntry& entry) { return entry.data() + 4; }

} // namespace dispatcher
