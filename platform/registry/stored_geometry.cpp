#include "platform/registry/stored_geometry.h"

namespace zov {

std::optional<int32_t> checked_coordinate(int64_t value) {
  if (value < -FarthestStoredCoordinate || value > FarthestStoredCoordinate)
    return std::nullopt;
  return int32_t(value);
}

std::optional<StoredPlace> checked_place(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (!checked_coordinate(left) || !checked_coordinate(top) || !checked_coordinate(right) || !checked_coordinate(bottom))
    return std::nullopt;
  if (right <= left || bottom <= top || right - left > LargestStoredSide || bottom - top > LargestStoredSide)
    return std::nullopt;
  return StoredPlace{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
}

std::optional<int32_t> checked_font_height(int64_t height) {
  if (height < -LargestStoredFontHeight || height > LargestStoredFontHeight)
    return std::nullopt;
  return int32_t(height);
}

} // namespace zov
