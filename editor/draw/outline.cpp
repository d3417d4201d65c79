/*
 * Works out where a shape shows on the page and whether a point or band takes it. Bounds go
 * forwards: a text is measured, its box is turned about the centre of its frame, and the result is
 * rounded outwards. Hit tests go backwards: the point is turned back about the same centre and
 * compared with the unturned box or ellipse. Paths are judged by their points as they stand, and
 * groups by asking their children in turn. The one shared state is the installed text measure,
 * consulted at each measuring, so replacing it changes the bounds of texts from then on.
 */
#include "editor/draw/outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace draw {
namespace {

// Without the painter's fonts: a character about 0.6 of the size wide, a line 1.2 high.
class EstimatedMeasure final : public TextMeasure {
public:
  // Counts char by char, with a line break ending a line and taking no width: "ab\nabc" at size 10
  // has 2 lines and a widest of 3, so it measures 18 by 24. A size below 1 counts as 1, and an
  // empty text still has the height of one line.
  TextExtent measure(const Font& font, const std::string& text) const override {
    const double size = std::max(1, font.point_size);
    std::size_t lines = 1, widest = 0, current = 0;
    for (const char c : text) {
      if (c == '\n') {
        ++lines;
        current = 0;
        continue;
      }
      widest = std::max(widest, ++current);
    }
    const double width = 0.6 * size * double(widest), height = 1.2 * size * double(lines);
    return {width, height, {0, 0, width, height}};
  }
};

const EstimatedMeasure estimate;
const TextMeasure* installed = nullptr;

constexpr double eps = 1e-9;
constexpr int steps_per_curve = 16;

double radians_of(std::int32_t tenths) { return tenths / 10.0 * std::numbers::pi / 180.0; }

RectF rect_f(const Rect& r) { return {double(r.left), double(r.top), double(r.right), double(r.bottom)}; }

// The eps absorbs the noise of sines and cosines: a right edge of 10.0000000001 stays 10, where a
// bare ceil would make it 11.
Rect outwards(double left, double top, double right, double bottom) {
  return {round_to_int(std::floor(left + eps)), round_to_int(std::floor(top + eps)),
          round_to_int(std::ceil(right - eps)), round_to_int(std::ceil(bottom - eps))};
}

// The pen's reach beyond a stroked outline.
double half_pen(const Shape& shape) {
  // Texts and ports get no pen allowance. For the others a line width of 0 counts as 1, so the
  // reach is at least 0.5.
  return shape.kind() == ShapeKind::text || shape.kind() == ShapeKind::port
             ? 0.0
             : std::max(1, shape.props().line_width) / 2.0;
}

PointF turned(PointF p, PointF centre, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

// p in the shape's own coordinates: turned back about its centre.
PointF unturned(const Shape& shape, PointF p) {
  // The negated angle undoes the turn that turned_box_bounds applies, so both must use
  // turn_centre.
  return shape.angle() == 0 ? p : turned(p, turn_centre(shape), -radians_of(shape.angle()));
}

Rect turned_box_bounds(const RectF& box, PointF centre, std::int32_t angle) {
  if (angle == 0)
    return outwards(box.left, box.top, box.right, box.bottom);
  const double radians = radians_of(angle);
  const PointF corners[] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  // The starting values lie beyond any coordinate, so the first corner replaces all four.
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  for (const PointF& corner : corners) {
    const PointF p = turned(corner, centre, radians);
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  return outwards(left, top, right, bottom);
}

Rect ellipse_bounds(const Shape& ellipse) {
  const RectF box = unturned_box(ellipse);
  const double a = box.width() / 2, b = box.height() / 2;
  const double radians = radians_of(ellipse.angle());
  const double c = std::cos(radians), s = std::sin(radians);
  // Half the width and height of the turned ellipse, taken directly because turning the corners of
  // its box would give too large a rectangle. With a = 10 and b = 5, a quarter turn gives 5 across
  // and 10 down; with a = b the angle makes no difference.
  const double across = std::sqrt(a * a * c * c + b * b * s * s), down = std::sqrt(a * a * s * s + b * b * c * c);
  const PointF centre = turn_centre(ellipse);
  return outwards(centre.x - across, centre.y - down, centre.x + across, centre.y + down);
}

// The points a path is drawn through; a Bezier figure's curves as short segments.
std::vector<PointF> drawn_points(const PathShape& path) {
  const std::vector<Point>& p = path.points();
  std::vector<PointF> out;
  // A Bezier figure with fewer than 4 points has no whole curve and is treated as a plain
  // polyline.
  if (path.kind() != ShapeKind::bezier || p.size() < 4) {
    for (const Point& point : p)
      out.push_back({double(point.x), double(point.y)});
    return out;
  }
  out.push_back({double(p[0].x), double(p[0].y)});
  // Neighbouring curves share an end point, hence the step of 3: 7 points make two curves, from 0
  // and from 3, and 1 + 2 * 16 = 33 points out. Steps start at 1 because the curve's first point
  // is already in the list. Points left over after the last whole curve are not used.
  for (std::size_t i = 0; i + 3 < p.size(); i += 3)
    for (int step = 1; step <= steps_per_curve; ++step) {
      const double t = double(step) / steps_per_curve, u = 1 - t;
      const auto at = [&](auto Point::*axis) {
        return u * u * u * (p[i].*axis) + 3 * u * u * t * (p[i + 1].*axis) + 3 * u * t * t * (p[i + 2].*axis) +
               t * t * t * (p[i + 3].*axis);
      };
      out.push_back({at(&Point::x), at(&Point::y)});
    }
  return out;
}

double segment_distance(PointF a, PointF b, PointF p) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  // t is the place on the segment nearest to p, held between its ends. A segment of no length
  // takes t = 0, which avoids dividing by zero and measures to the point itself.
  const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

bool near_polyline(const std::vector<PointF>& points, PointF p, double reach) {
  // A single point has no segment for the loop below, so it is measured directly.
  if (points.size() == 1)
    return std::hypot(points[0].x - p.x, points[0].y - p.y) <= reach;
  for (std::size_t i = 1; i < points.size(); ++i)
    if (segment_distance(points[i - 1], points[i], p) <= reach)
      return true;
  return false;
}

// Even-odd rule over the polygon closed from its last point to its first.
bool inside_polygon(const std::vector<PointF>& points, PointF p) {
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const PointF a = points[i], b = points[j];
    // An edge counts only when its ends lie on different sides of p's height, with an end exactly
    // at that height taken as not below it. A corner at p's height is thus not counted twice by
    // edges passing through it, and b.y - a.y is never zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

bool path_shows_at(const PathShape& path, PointF p, double reach) {
  const std::vector<PointF> points = drawn_points(path);
  if (points.empty())
    return false;
  // A Bezier figure (the semicircle) holds the area its curve closes with its chord.
  if (path.kind() == ShapeKind::bezier && points.size() > 2 && inside_polygon(points, p))
    return true;
  return near_polyline(points, p, reach);
}

bool ellipse_shows_at(const Shape& ellipse, PointF p, double reach) {
  const RectF box = unturned_box(ellipse);
  const PointF q = unturned(ellipse, p);
  // The half axes are lengthened by reach and the point is tested against that larger ellipse. An
  // axis that is still not positive returns early, before it is used as a divisor.
  const double a = box.width() / 2 + reach, b = box.height() / 2 + reach;
  if (a <= 0 || b <= 0)
    return false;
  const double dx = (q.x - (box.left + box.right) / 2) / a, dy = (q.y - (box.top + box.bottom) / 2) / b;
  return dx * dx + dy * dy <= 1 + eps;
}

} // namespace

RectF RectF::united(const RectF& other) const {
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

bool RectF::holds(PointF p, double reach) const {
  return p.x >= left - reach - eps && p.x <= right + reach + eps && p.y >= top - reach - eps &&
         p.y <= bottom + reach + eps;
}

void install_text_measure(const TextMeasure* measure) { installed = measure; }

TextExtent measure_text(const Font& font, const std::string& text) {
  return (installed ? *installed : static_cast<const TextMeasure&>(estimate)).measure(font, text);
}

RectF text_lines(const Shape& text) {
  const Rect frame = text.rect();
  const TextExtent extent = measure_text(text.props().font, text.props().caption);
  // The lines are centred on the frame and may stand out of it: in a frame from 0 to 20, a height
  // of 24 puts the top at -2.
  const double top = (frame.top + frame.bottom) / 2.0 - extent.height / 2;
  return {double(frame.left), top, frame.left + extent.width, top + extent.height};
}

RectF unturned_box(const Shape& shape) {
  const RectF frame = rect_f(shape.rect());
  if (shape.kind() != ShapeKind::text)
    return frame;
  const RectF lines = text_lines(shape);
  const RectF ink = measure_text(shape.props().font, shape.props().caption).ink;
  // The ink is measured from the corner of the first line, so it is shifted by that corner into
  // page coordinates.
  const RectF glyphs{lines.left + ink.left, lines.top + ink.top, lines.left + ink.right, lines.top + ink.bottom};
  return shape.props().brush_type != 0 ? glyphs.united(frame) : glyphs;
}

// This is the middle of the frame even for a text whose glyphs stand out of it; halves are kept,
// so a frame from 0 to 5 turns about 2.5.
PointF turn_centre(const Shape& shape) {
  const Rect r = shape.rect();
  return {(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
}

Rect shown_bounds(const Shape& shape) {
  switch (shape.kind()) {
  case ShapeKind::ellipse: return ellipse_bounds(shape);
  case ShapeKind::text:
  case ShapeKind::rectangle:
  case ShapeKind::port: return turned_box_bounds(unturned_box(shape), turn_centre(shape), shape.angle());
  case ShapeKind::line:
  case ShapeKind::bezier: return shape.rect();
  case ShapeKind::composite: {
    const ShapeChildren children = shape.children();
    if (children.empty())
      return shape.rect();
    // The union starts from the first child, since an empty Rect would draw the page's origin into
    // the bounds. A group without children falls back on its own rect.
    Rect r = shown_bounds(*children.front());
    for (const Shape* child : children)
      r = r.united(shown_bounds(*child));
    return r;
  }
  }
  return shape.rect();
}

bool shows_at(const Shape& shape, PointF p, double reach) {
  const double within = reach + half_pen(shape);
  switch (shape.kind()) {
  case ShapeKind::ellipse: return ellipse_shows_at(shape, p, within);
  case ShapeKind::text:
  case ShapeKind::rectangle:
  case ShapeKind::port: return unturned_box(shape).holds(unturned(shape, p), within);
  case ShapeKind::line:
  // The cast relies on every shape of these two kinds being a PathShape.
  case ShapeKind::bezier: return path_shows_at(static_cast<const PathShape&>(shape), p, within);
  case ShapeKind::composite:
    // Children get the bare reach, as each call adds the half pen of its own shape.
    for (const Shape* child : shape.children())
      if (shows_at(*child, p, reach))
        return true;
    return false;
  }
  return false;
}

bool shown_within(const Shape& shape, const Rect& band) {
  const Rect r = shown_bounds(shape);
  // A band may be given with its corners in any order, so its edges are sorted first. A shape that
  // just touches an edge is still within.
  const Rect b = band.normalized();
  return r.left >= b.left && r.right <= b.right && r.top >= b.top && r.bottom <= b.bottom;
}

} // namespace draw
