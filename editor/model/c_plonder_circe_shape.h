#pragma once
// The semicircle of the "Semicircle" tool: half an ellipse as two cubic Bezier quarters
// through seven points, with one port in its centre; and the rotated ellipse of the
// "Circle" tool.

#include "editor/draw/shapes.h"

#include <memory>
#include <string>

namespace pentrix {

inline constexpr std::int32_t semicircle_type = 104;

class CPlonderCirceShape final : public draw::BezierShape {
public:
  static constexpr std::string_view stored_name = "CPlonderCirceShape";

  CPlonderCirceShape();
  std::string_view class_name() const override { return stored_name; }
  std::unique_ptr<draw::Shape> clone() const override { return std::make_unique<CPlonderCirceShape>(*this); }

  // The seven points of the half ellipse inscribed in rect, from its lower right through its
  // right and its top to its upper left (each coordinate truncated toward zero).
  void SetArcPoints(const draw::Rect& rect);
  // Builds the shape in rect: a rectangle under 40 in either direction is built at 100 x 100
  // and scaled down; then the shape is turned by -45 degrees.
  void Create(const draw::Rect& rect, const std::string& caption);
};

// The circle tool's ellipse: the ellipse in rect, turned by -45 degrees.
std::unique_ptr<draw::EllipseShape> create_rotated_ellipse(const draw::Rect& rect, const std::string& caption);

} // namespace pentrix
