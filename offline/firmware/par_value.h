#pragma once
// Parameter types and raw values in set images: widths, bit fields, little-endian access
// that never leaves the image.

#include <cstddef>
#include <cstdint>
#include <span>

namespace fw {

// Width in bytes of a value of that type: 4 for types 3 and 4, 2 for the other types
// 1..36, 0 for any other.
int type_width(int32_t type);

// Types 26..32 and 34 are bit fields.
bool is_bit_field_type(int32_t type);

// Number of bits of a bit-field type; 0 for any other type.
int bit_field_bits(int32_t type);

// The value of `width` bytes (2 or 4) at offset, zero-extended; nothing when the bytes
// do not lie inside the image.
bool load_raw(std::span<const uint8_t> image, size_t offset, int width, uint32_t& value);

// Stores the low `width` bytes of value at offset; false (nothing stored) when they do not
// lie inside the image.
bool store_raw(std::span<uint8_t> image, size_t offset, int width, uint32_t value);

} // namespace fw
