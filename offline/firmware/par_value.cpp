#include "offline/firmware/par_value.h"

namespace fw {

int type_width(int32_t type) {
  if (type == 3 || type == 4)
    return 4;
  return type >= 1 && type <= 36 ? 2 : 0;
}

bool is_bit_field_type(int32_t type) {
  return bit_field_bits(type) > 0;
}

int bit_field_bits(int32_t type) {
  switch (type) {
  case 26:
  case 27:
    return 4;
  case 28:
  case 31:
    return 5;
  case 29:
  case 30:
    return 6;
  case 32:
    return 11;
  case 34:
    return 3;
  default:
    return 0;
  }
}

namespace {

bool inside(size_t size, size_t offset, int width) {
  return (width == 2 || width == 4) && offset <= size && size - offset >= static_cast<size_t>(width);
}

} // namespace

bool load_raw(std::span<const uint8_t> image, size_t offset, int width, uint32_t& value) {
  if (!inside(image.size(), offset, width))
    return false;
  value = 0;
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
