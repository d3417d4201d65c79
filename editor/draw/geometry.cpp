/*
 * Brings real results back to whole page units, and turns and scales points through that same
 * rounding, so a coordinate out of range ends at the 32-bit limit.
 */
#include "editor/draw/geometry.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace draw {

std::int32_t round_to_int(double value) {
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  if (!(value >= low)) // also NaN
    return std::numeric_limits<std::int32_t>::min();
  // The limits are handled before the cast, which has no defined result out of range.
  if (value >= high)
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::lround(value));
}

Point rotated(Point p, std::int32_t tenths, double pivot_x, double pivot_y) {
  const double radians = tenths / 10.0 * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const double dx = p.x - pivot_x;
  const double dy = p.y - pivot_y;
  // (10, 0) turned by 900 about (0, 0) gives (0, 10).
  return {round_to_int(pivot_x + dx * c - dy * s), round_to_int(pivot_y + dx * s + dy * c)};
}

Point scaled(Point p, double sx, double sy, Point about) {
  return {round_to_int(about.x + (static_cast<double>(p.x) - about.x) * sx),
          round_to_int(about.y + (static_cast<double>(p.y) - about.y) * sy)};
}

} // namespace draw
