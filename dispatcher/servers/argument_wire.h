#pragma once
// The arguments of a back-end call as one byte string, for carrying calls between
// processes. Per argument: kind (u8: 0 long, 1 text, 2 variant), then a long as i32, a text
// as u32 length and its bytes, a variant as u16 type, u32 dimensions, u32 length and its
// bytes; all little-endian. Decoding bounds every count by what is left.

#include "dispatcher/servers/server_object.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dispatcher::servers {

// The most arguments and the longest text or array a call may carry.
inline constexpr size_t WireArgumentLimit = 16;
inline constexpr size_t WireLengthLimit = 1 << 20;

std::vector<uint8_t> encode_arguments(const ServerArguments& arguments);
// False (arguments unchanged) when the bytes are not a whole, well-formed list.
bool decode_arguments(std::span<const uint8_t> bytes, ServerArguments& arguments);

} // namespace dispatcher::servers
