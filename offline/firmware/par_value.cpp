/*
 * Reads and writes 2-byte and 4-byte little-endian numbers in a set image, with one shared bounds
 * check in front of both.
 */
#include "offline/firmware/par_value.h"

namespace fw {

int value_width(value_rule rule) {
  switch (rule) {
  case value_rule::none:
    return 0;
  case value_rule::signed32:
  case value_rule::unsigned32:
    return 4;
  default:
    return 2;
  }
}

namespace {

bool inside(size_t size, size_t offset, int width) {
  // Testing offset <= size first keeps the subtraction from wrapping. In a 10-byte image a 4-byte
  // value at offset 8 is refused, as only 2 bytes remain.
  return (width == 2 || width == 4) && offset <= size && size - offset >= static_cast<size_t>(width);
}

} // namespace

bool load_raw(std::span<const uint8_t> image, size_t offset, int width, uint32_t& value) {
  if (!inside(image.size(), offset, width))
    return false;
  value = 0;
  // Runs from the highest byte down, so the bytes 34 12 (hex) give 0x1234.
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | image[offset + i];
  return true;
}

bool store_raw(std::span<uint8_t> image, size_t offset, int width, uint32_t value) {
  if (!inside(image.size(), offset, width))
    return false;
  for (int i = 0; i < width; ++i)
    image[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  return true;
}

} // namespace fw
