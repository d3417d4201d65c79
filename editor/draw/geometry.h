#pragma once
// Integer geometry of the drawing: page units, so that what the panel export writes is exact.

#include <algorithm>
#include <cstdint>

namespace draw {

// The largest coordinate a drawing may hold (either sign); readers refuse larger ones, so
// sums and differences of coordinates stay far inside 32 bits.
inline constexpr std::int32_t max_coordinate = 1 << 20;

constexpr bool is_sane_coordinate(std::int32_t v) { return v >= -max_coordinate && v <= max_coordinate; }

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle of page units; right and bottom are the far edges (width = right - left).
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int32_t width() const { return right - left; }
  std::int32_t height() const { return bottom - top; }
  bool is_empty() const { return width() <= 0 || height() <= 0; }
  Rect normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  }
  Rect moved(std::int32_t dx, std::int32_t dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  Rect united(const Rect& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Rotation in the drawing's unit, a tenth of a degree. A positive angle turns clockwise on
// the page (y grows downwards), a negative one anticlockwise.
Point rotated(Point p, std::int32_t tenths, double pivot_x, double pivot_y);

// p scaled by (sx, sy) about the point about.
Point scaled(Point p, double sx, double sy, Point about);

// The nearest integer, halves away from zero.
std::int32_t round_to_int(double value);

} // namespace draw
