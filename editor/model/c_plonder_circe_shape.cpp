/*
 * Builds the two curved tool shapes, both finished by the same turn. Create computes the arc's
 * points, adds the port, scales a small shape down to its rectangle and turns it last;
 * create_rotated_ellipse needs no scaling and only turns.
 */
#include "editor/model/c_plonder_circe_shape.h"

#include <cmath>
#include <vector>

namespace pentrix {

namespace {

// In tenths of a degree: -450 is -45 degrees.
constexpr std::int32_t creation_turn = -450;
constexpr std::int32_t smallest_direct_size = 40;
constexpr std::int32_t working_size = 100;

// The pivot of the creation turn: the rectangle's left plus half its width, its top plus half
// its width (as the tool has always turned it; the same point for a square).
void turn_as_created(draw::Shape& shape, const draw::Rect& rect) {
  shape.rotate(creation_turn, rect.left + rect.width() / 2.0, rect.top + rect.width() / 2.0);
}

} // namespace

CPlonderCirceShape::CPlonderCirceShape() {
  props().fill_colour = 0xFFFFFF;
  props().pattern_colour = 0;
  props().type_id = semicircle_type;
}

void CPlonderCirceShape::SetArcPoints(const draw::Rect& rect) {
  const double w = rect.width();
  const double h = rect.height();
  const double cx = rect.left + w / 2, cy = rect.top + h / 2, rx = w / 2, ry = h / 2;
  // With a = 1.098 and b = 0.317 the middle of each Bezier quarter lies exactly on the ellipse:
  // (sqrt(2) + 6a) / 8 = 1. In a 100 x 100 rectangle at (0, 0) the curve starts at (85, 85),
  // passes (85, 14) and ends at (14, 14).
  const double s = std::sqrt(2.0);
  const double a = (8 - s) / 6;
  const double b = (7 * s - 8) / 6;
  auto point = [](double x, double y) { return draw::Point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}; };
  set_points({point(cx + rx / s, cy + ry / s), point(cx + a * rx, cy + b * ry), point(cx + a * rx, cy - b * ry),
              point(cx + rx / s, cy - ry / s), point(cx + b * rx, cy - a * ry), point(cx - b * rx, cy - a * ry),
              point(cx - rx / s, cy - ry / s)});
}

void CPlonderCirceShape::Create(const draw::Rect& given, const std::string& caption) {
  const draw::Rect rect = given.normalized();
  const bool scale_down = rect.width() < smallest_direct_size || rect.height() < smallest_direct_size;
  const draw::Rect work =
      scale_down ? draw::Rect{rect.left, rect.top, rect.left + working_size, rect.top + working_size} : rect;
  SetArcPoints(work);
  props().caption = caption;
  remove_all_ports();
  // Placed before scaling, since the centre is given in the coordinates of work.
  add_port(std::make_unique<draw::PortShape>(
      draw::Point{work.left + work.width() / 2, work.top + work.height() / 2}));
  // The factor 0.01 is 1 / working_size and must change with it: a 30 x 60 rectangle scales by 0.3
  // and 0.6, about the corner both rectangles share.
  if (scale_down)
    scale(rect.width() * 0.01, rect.height() * 0.01, {rect.left, rect.top});
  turn_as_created(*this, rect);
}

std::unique_ptr<draw::EllipseShape> create_rotated_ellipse(const draw::Rect& given, const std::string& caption) {
  const draw::Rect rect = given.normalized();
  auto ellipse = std::make_unique<draw::EllipseShape>(rect);
  ellipse->props().caption = caption;
  turn_as_created(*ellipse, rect);
  return ellipse;
}

} // namespace pentrix
