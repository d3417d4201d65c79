/*
 * Gives each shape kind its geometry: how it moves, turns, scales, is stored and what rectangle it
 * covers. The public calls of Shape lead here and look after the angle and ports themselves, so
 * these methods change only the frame, the points or the children. Boxes keep an upright frame and
 * leave the turn to the angle, paths turn their points, and a composite passes the work on to its
 * children and keeps a frame around them. Each read method takes the fields in the order its write
 * method puts them.
 */
#include "editor/draw/shapes.h"

#include "editor/draw/outline.h"
#include "editor/draw/serializer.h"
#include "editor/draw/stream.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace draw {

namespace {

void write_rect(StreamWriter& out, const Rect& r) {
  out.i32(r.left);
  out.i32(r.top);
  out.i32(r.right);
  out.i32(r.bottom);
}

// A coordinate of the drawing; one beyond max_coordinate is refused.
std::int32_t read_coordinate(StreamReader& in) {
  const std::int32_t v = in.i32();
  if (in.ok() && !is_sane_coordinate(v))
    in.fail(StreamError::bad_record, std::to_string(v));
  // Gives 0 after a fault, so a refused coordinate does not get into a shape.
  return in.ok() ? v : 0;
}

Rect read_rect(StreamReader& in) {
  Rect r;
  r.left = read_coordinate(in);
  r.top = read_coordinate(in);
  r.right = read_coordinate(in);
  r.bottom = read_coordinate(in);
  return r.normalized();
}

Rect bounds_of(const std::vector<Point>& points) {
  if (points.empty())
    return {};
  // Starts on the first point, so a single point gives a rectangle of no size at its place.
  Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points)
    r = r.united({p.x, p.y, p.x, p.y});
  return r;
}

// One coordinate of a cubic Bezier segment at t.
double bezier_at(double a, double b, double c, double d, double t) {
  const double u = 1 - t;
  return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// The smallest and largest value of one coordinate along a cubic segment: its ends and where
// its derivative is zero inside (0, 1).
void bezier_extent(double a, double b, double c, double d, double& low, double& high) {
  // low and high are only ever widened, so the caller sets them first and can run several segments
  // through the same pair.
  low = std::min(low, std::min(a, d));
  high = std::max(high, std::max(a, d));
  // derivative / 3 = qa t^2 + qb t + qc
  const double qa = -a + 3 * b - 3 * c + d;
  const double qb = 2 * (a - 2 * b + c);
  const double qc = b - a;
  double roots[2];
  int n = 0;
  // Without a square term the quadratic formula would divide by zero, so the linear equation is
  // solved. For 0, 10, 10, 0: qa is 0, qb -20, qc 10, the root 0.5 and the value there 7.5. With
  // qb near zero as well there is no turning point to find, and the ends suffice.
  if (std::abs(qa) < 1e-12) {
    if (std::abs(qb) > 1e-12)
      roots[n++] = -qc / qb;
  } else {
    const double disc = qb * qb - 4 * qa * qc;
    if (disc >= 0) {
      roots[n++] = (-qb + std::sqrt(disc)) / (2 * qa);
      roots[n++] = (-qb - std::sqrt(disc)) / (2 * qa);
    }
  }
  for (int i = 0; i < n; ++i)
    if (roots[i] > 0 && roots[i] < 1) {
      const double v = bezier_at(a, b, c, d, roots[i]);
      low = std::min(low, v);
      high = std::max(high, v);
    }
}

} // namespace

void BoxShape::move_geometry(std::int32_t dx, std::int32_t dy) { m_frame = m_frame.moved(dx, dy); }

void BoxShape::rotate_geometry(std::int32_t tenths, double pivot_x, double pivot_y) {
  // The centre in doubled units, so that an odd width turns without drift.
  const Point doubled{m_frame.left + m_frame.right, m_frame.top + m_frame.bottom};
  // The pivot is doubled as well, to be in the same units as the centre.
  const Point turned = rotated(doubled, tenths, 2 * pivot_x, 2 * pivot_y);
  const std::int32_t dx = (turned.x - doubled.x) / 2;
  const std::int32_t dy = (turned.y - doubled.y) / 2;
  m_frame = m_frame.moved(dx, dy);
}

void BoxShape::scale_geometry(double sx, double sy, Point about) {
  const Point a = scaled({m_frame.left, m_frame.top}, sx, sy, about);
  const Point b = scaled({m_frame.right, m_frame.bottom}, sx, sy, about);
  // A negative factor swaps the edges; normalizing puts them back in order.
  m_frame = Rect{a.x, a.y, b.x, b.y}.normalized();
}

void BoxShape::write_geometry(StreamWriter& out) const { write_rect(out, m_frame); }

void BoxShape::read_geometry(StreamReader& in, const ShapeClasses&, int) { m_frame = read_rect(in); }

TextShape::TextShape(const Rect& frame, std::string text) : ShapeKindOf(frame) {
  props().type_id = shape_type::text;
  props().caption = std::move(text);
}

// The right edge is counted from the left one, so an odd size is kept: width 7 around x 10 gives 7
// to 14, and centre() finds 10 again.
PortShape::PortShape(Point centre, std::int32_t width, std::int32_t height, std::int32_t port_type)
    : ShapeKindOf(Rect{centre.x - width / 2, centre.y - height / 2, centre.x - width / 2 + width,
                centre.y - height / 2 + height}),
      m_port_type(port_type) {
  props().type_id = shape_type::port;
}

Point PortShape::centre() const {
  const Rect r = rect();
  return {r.left + r.width() / 2, r.top + r.height() / 2};
}

void PortShape::set_form(std::int32_t port_type, std::int32_t width, std::int32_t height) {
  // Taken before the frame changes, because the centre is worked out from the frame.
  const Point c = centre();
  m_port_type = port_type;
  set_frame({c.x - width / 2, c.y - height / 2, c.x - width / 2 + width, c.y - height / 2 + height});
}

std::optional<PropertyValue> PortShape::property(PropertyId id) const {
  switch (id) {
  case PropertyId::port_type: return PropertyValue(m_port_type);
  case PropertyId::port_width: return PropertyValue(rect().width());
  case PropertyId::port_height: return PropertyValue(rect().height());
  default: return Shape::property(id);
  }
}

bool PortShape::set_property(PropertyId id, const PropertyValue& value) {
  const bool form = id == PropertyId::port_type || id == PropertyId::port_width || id == PropertyId::port_height;
  if (!form)
    return Shape::set_property(id, value);
  if (!std::holds_alternative<std::int32_t>(value))
    return false;
  const std::int32_t v = std::get<std::int32_t>(value);
  // A size below zero is refused; the port type may be any number.
  if (id != PropertyId::port_type && v < 0)
    return false;
  // The two values not named keep their present state. Width 12 on an 8 by 8 port around (10, 10)
  // gives the frame 4, 6, 16, 14.
  set_form(id == PropertyId::port_type ? v : m_port_type, id == PropertyId::port_width ? v : rect().width(),
           id == PropertyId::port_height ? v : rect().height());
  return true;
}

void PortShape::write_geometry(StreamWriter& out) const {
  BoxShape::write_geometry(out);
  out.i32(m_port_type);
}

void PortShape::read_geometry(StreamReader& in, const ShapeClasses& classes, int depth) {
  BoxShape::read_geometry(in, classes, depth);
  m_port_type = in.i32();
}

void PathShape::move_geometry(std::int32_t dx, std::int32_t dy) {
  for (Point& p : m_points)
    p = {p.x + dx, p.y + dy};
}

// The turn goes into the points themselves, although Shape adds it to the angle too; turned_bounds
// must therefore not apply the angle to these kinds again.
void PathShape::rotate_geometry(std::int32_t tenths, double pivot_x, double pivot_y) {
  for (Point& p : m_points)
    p = rotated(p, tenths, pivot_x, pivot_y);
}

void PathShape::scale_geometry(double sx, double sy, Point about) {
  for (Point& p : m_points)
    p = scaled(p, sx, sy, about);
}

void PathShape::write_geometry(StreamWriter& out) const {
  out.u32(static_cast<std::uint32_t>(m_points.size()));
  for (const Point& p : m_points) {
    out.i32(p.x);
    out.i32(p.y);
  }
}

void PathShape::read_geometry(StreamReader& in, const ShapeClasses&, int) {
  // A point takes 8 bytes, two 32-bit numbers. The count is checked against the data before memory
  // is reserved for it.
  const std::uint32_t n = in.count(8);
  if (in.ok() && n < min_points()) {
    in.fail(StreamError::bad_record, std::string(class_name()));
    return;
  }
  // A new LineShape already has two points, which must not stay in front of those read.
  m_points.clear();
  m_points.reserve(n);
  for (std::uint32_t i = 0; i < n && in.ok(); ++i) {
    const std::int32_t x = read_coordinate(in);
    m_points.push_back({x, read_coordinate(in)});
  }
}

Rect LineShape::rect() const { return bounds_of(points()); }

Rect BezierShape::rect() const {
  const std::vector<Point>& p = points();
  // Fewer than four points make no segment, so the points themselves are bounded.
  if (p.size() < 4)
    return bounds_of(p);
  // The limits start the wrong way round, so that the first segment replaces them.
  double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
  double top = left, bottom = right;
  // Neighbouring segments share a point, hence the step of 3: seven points give segments at 0 and
  // 3.
  for (std::size_t i = 0; i + 3 < p.size(); i += 3) {
    bezier_extent(p[i].x, p[i + 1].x, p[i + 2].x, p[i + 3].x, left, right);
    bezier_extent(p[i].y, p[i + 1].y, p[i + 2].y, p[i + 3].y, top, bottom);
  }
  return {round_to_int(std::floor(left)), round_to_int(std::floor(top)), round_to_int(std::ceil(right)),
          round_to_int(std::ceil(bottom))};
}

// The children's kinds are known only to themselves, so each is copied through its virtual clone.
CompositeShape::CompositeShape(const CompositeShape& other) : ShapeKindOf(other), m_frame(other.m_frame) {
  for (const auto& child : other.m_children)
    m_children.push_back(child->clone());
}

bool drawn_turned_in_frame(const Shape& shape) {
  const ShapeKind kind = shape.kind();
  return kind == ShapeKind::text || kind == ShapeKind::ellipse || kind == ShapeKind::rectangle;
}

Rect turned_bounds(const Shape& shape) {
  const Rect r = shape.rect();
  // A half turn covers the same rectangle as none.
  if (!drawn_turned_in_frame(shape) || shape.angle() % 1800 == 0)
    return r;
  const double radians = shape.angle() / 10.0 * std::numbers::pi / 180.0;
  const double c = std::abs(std::cos(radians));
  const double s = std::abs(std::sin(radians));
  // A 100 by 20 frame turned by 900 gets half_width 10 and half_height 50. The cosine of a right
  // angle comes out as a tiny number instead of 0; the 1e-9 below keeps that from pushing an edge
  // out by a whole unit.
  const double half_width = (r.width() * c + r.height() * s) / 2;
  const double half_height = (r.width() * s + r.height() * c) / 2;
  const double centre_x = (r.left + r.right) / 2.0;
  const double centre_y = (r.top + r.bottom) / 2.0;
  // Rounded outwards, so that the rectangle holds every turned corner.
  return {static_cast<std::int32_t>(std::floor(centre_x - half_width + 1e-9)),
          static_cast<std::int32_t>(std::floor(centre_y - half_height + 1e-9)),
          static_cast<std::int32_t>(std::ceil(centre_x + half_width - 1e-9)),
          static_cast<std::int32_t>(std::ceil(centre_y + half_height - 1e-9))};
}

Shape& CompositeShape::add(std::unique_ptr<Shape> child) {
  // Measured before the move below, which leaves child null.
  const Rect r = shown_bounds(*child);
  // The first child sets a frame still at its default; a frame given by set_frame is kept and
  // widened.
  m_frame = m_children.empty() && m_frame == Rect{} ? r : m_frame.united(r);
  m_children.push_back(std::move(child));
  return *m_children.back();
}

// Unlike add, this can also shrink the frame. Without children the frame stays as it is.
void CompositeShape::fit_frame() {
  if (m_children.empty())
    return;
  Rect r = shown_bounds(*m_children.front());
  for (const auto& child : m_children)
    r = r.united(shown_bounds(*child));
  m_frame = r;
}

void CompositeShape::move_geometry(std::int32_t dx, std::int32_t dy) {
  m_frame = m_frame.moved(dx, dy);
  for (auto& child : m_children)
    child->move_by(dx, dy);
}

void CompositeShape::rotate_geometry(std::int32_t tenths, double pivot_x, double pivot_y) {
  for (auto& child : m_children)
    child->rotate(tenths, pivot_x, pivot_y);
  // Refitted from the children, since a turned frame would no longer be upright.
  fit_frame();
}

void CompositeShape::scale_geometry(double sx, double sy, Point about) {
  const Point a = scaled({m_frame.left, m_frame.top}, sx, sy, about);
  const Point b = scaled({m_frame.right, m_frame.bottom}, sx, sy, about);
  // The frame is scaled, not refitted, so any room it has around the children scales with it.
  m_frame = Rect{a.x, a.y, b.x, b.y}.normalized();
  for (auto& child : m_children)
    child->scale(sx, sy, about);
}

void CompositeShape::write_geometry(StreamWriter& out) const {
  write_rect(out, m_frame);
  std::vector<const Shape*> children;
  for (const auto& child : m_children)
    children.push_back(child.get());
  write_shape_list(out, children);
}

void CompositeShape::read_geometry(StreamReader& in, const ShapeClasses& classes, int depth) {
  // The stored frame is taken as it is, without fitting it to the children.
  m_frame = read_rect(in);
  // Each level of grouping adds one to the depth, which the reader holds to max_depth.
  m_children = read_shape_list(in, classes, depth + 1);
}

} // namespace draw
