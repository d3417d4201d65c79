#pragma once
// Raw values in set images: widths by value rule, little-endian access that never leaves
// the image.

#include "offline/firmware/par_profile.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace fw {

// Width in bytes of a value stored by that rule: 4 for the 32-bit rules, 0 for none,
// else 2.
int value_width(value_rule rule);

// The value of `width` bytes (2 or 4) at offset, zero-extended; nothing when the bytes
// do not lie inside the image.
bool load_raw(std::span<const uint8_t> image, size_t offset, int width, uint32_t& value);

// Stores the low `width` bytes of value at offset; false (nothing stored) when they do not
// lie inside the image.
bool store_raw(std::span<uint8_t> image, size_t offset, int width, uint32_t value);

} // namespace fw
