/*
 * Checks stored numbers in 64 bits and narrows them to 32 only once they are known to fit, and
 * moves or shrinks a window to lie inside an area.
 */
#include "platform/registry/stored_geometry.h"

#include <algorithm>

namespace zov {

std::optional<int32_t> checked_coordinate(int64_t value) {
  if (value < -FarthestStoredCoordinate || value > FarthestStoredCoordinate)
    return std::nullopt;
  return int32_t(value);
}

std::optional<StoredPlace> checked_place(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (!checked_coordinate(left) || !checked_coordinate(top) || !checked_coordinate(right) || !checked_coordinate(bottom))
    return std::nullopt;
  // The edges are bounded by now, so a difference is at most 65534 and cannot overflow.
  if (right <= left || bottom <= top || right - left > LargestStoredSide || bottom - top > LargestStoredSide)
    return std::nullopt;
  return StoredPlace{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
}

namespace {

// The start of a span of length size, moved as little as possible into [start, end).
int64_t kept_start(int64_t at, int64_t size, int64_t start, int64_t end) { return std::max(start, std::min(at, end - size)); }

} // namespace

StoredPlace kept_within(int64_t left, int64_t top, int64_t width, int64_t height, const StoredPlace& area) {
  // A negative width becomes 0, and one wider than the area is cut to it, so the start found below
  // keeps both edges inside. The area must not be inverted: std::clamp needs an upper bound of at
  // least 0.
  const int64_t kept_width = std::clamp<int64_t>(width, 0, area.width());
  const int64_t kept_height = std::clamp<int64_t>(height, 0, area.height());
  // A window 800 wide at 1500 in an area from 0 to 1920 moves to 1120 and ends at 1920.
  const int64_t kept_left = kept_start(left, kept_width, area.left, area.right);
  const int64_t kept_top = kept_start(top, kept_height, area.top, area.bottom);
  return {int32_t(kept_left), int32_t(kept_top), int32_t(kept_left + kept_width), int32_t(kept_top + kept_height)};
}

StoredPlace kept_within(const StoredPlace& window, const StoredPlace& area) {
  // 64-bit differences: the edges may be any 32-bit numbers.
  return kept_within(window.left, window.top, int64_t(window.right) - window.left, int64_t(window.bottom) - window.top,
                     area);
}

std::optional<int32_t> checked_font_height(int64_t height) {
  if (height < -LargestStoredFontHeight || height > LargestStoredFontHeight)
    return std::nullopt;
  return int32_t(height);
}

} // namespace zov
