#pragma once
// The shape kinds of the drawing: texts, ellipses, rectangles and ports stand in a frame
// rectangle; lines, polylines and Bezier figures are point lists; a composite groups shapes.

#include "editor/draw/shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace draw {

// What every concrete kind answers alike: the name it is stored under (Derived::stored_name)
// and its copy.
template <class Derived, class Base>
class ShapeKindOf : public Base {
public:
  using Base::Base;
  std::string_view class_name() const override { return Derived::stored_name; }
  std::unique_ptr<Shape> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// A shape standing in its frame; rotation turns the frame's centre about the pivot and keeps
// the frame's size (the angle says how the shape is turned inside it).
class BoxShape : public Shape {
public:
  Rect rect() const override { return m_frame; }
  void set_frame(const Rect& frame) { m_frame = frame.normalized(); }

protected:
  explicit BoxShape(const Rect& frame) : m_frame(frame.normalized()) {}
  void move_geometry(std::int32_t dx, std::int32_t dy) override;
  void rotate_geometry(std::int32_t tenths, double pivot_x, double pivot_y) override;
  void scale_geometry(double sx, double sy, Point about) override;
  void write_geometry(StreamWriter& out) const override;
  void read_geometry(StreamReader& in, const ShapeClasses& classes, int depth) override;

private:
  Rect m_frame;
};

// A text; its caption is the text shown. Its position is the frame's top left.
class TextShape : public ShapeKindOf<TextShape, BoxShape> {
public:
  static constexpr std::string_view stored_name = "TextShape";
  explicit TextShape(const Rect& frame = {}, std::string text = {});
  ShapeKind kind() const override { return ShapeKind::text; }
  Point position() const { return {rect().left, rect().top}; }
};

class EllipseShape : public ShapeKindOf<EllipseShape, BoxShape> {
public:
  static constexpr std::string_view stored_name = "EllipseShape";
  explicit EllipseShape(const Rect& frame = {}) : ShapeKindOf(frame) { props().type_id = shape_type::ellipse; }
  ShapeKind kind() const override { return ShapeKind::ellipse; }
};

class RectShape : public ShapeKindOf<RectShape, BoxShape> {
public:
  static constexpr std::string_view stored_name = "RectShape";
  explicit RectShape(const Rect& frame = {}) : ShapeKindOf(frame) { props().type_id = shape_type::rectangle; }
  ShapeKind kind() const override { return ShapeKind::rectangle; }
};

// A connection port: a small form (its port type) of a width and height around its centre.
class PortShape final : public ShapeKindOf<PortShape, BoxShape> {
public:
  static constexpr std::string_view stored_name = "PortShape";
  static constexpr std::int32_t default_size = 8;
  static constexpr std::int32_t default_type = 1;

  explicit PortShape(Point centre = {}, std::int32_t width = default_size, std::int32_t height = default_size,
                     std::int32_t port_type = default_type);
  ShapeKind kind() const override { return ShapeKind::port; }

  Point centre() const;
  std::int32_t port_type() const { return m_port_type; }
  void set_form(std::int32_t port_type, std::int32_t width, std::int32_t height);

  std::optional<PropertyValue> property(PropertyId id) const override;
  bool set_property(PropertyId id, const PropertyValue& value) override;

protected:
  void write_geometry(StreamWriter& out) const override;
  void read_geometry(StreamReader& in, const ShapeClasses& classes, int depth) override;

private:
  std::int32_t m_port_type;
};

// A figure through points: rotation and scaling move every point.
class PathShape : public Shape {
public:
  const std::vector<Point>& points() const { return m_points; }
  void set_points(std::vector<Point> points) { m_points = std::move(points); }

protected:
  explicit PathShape(std::vector<Point> points) : m_points(std::move(points)) {}
  void move_geometry(std::int32_t dx, std::int32_t dy) override;
  void rotate_geometry(std::int32_t tenths, double pivot_x, double pivot_y) override;
  void scale_geometry(double sx, double sy, Point about) override;
  void write_geometry(StreamWriter& out) const override;
  void read_geometry(StreamReader& in, const ShapeClasses& classes, int depth) override;
  // The fewest points a stored figure of the kind has.
  virtual std::size_t min_points() const = 0;

private:
  std::vector<Point> m_points;
};

// A line of two points, or a polyline of more.
class LineShape : public ShapeKindOf<LineShape, PathShape> {
public:
  static constexpr std::string_view stored_name = "LineShape";
  explicit LineShape(std::vector<Point> points = {{0, 0}, {0, 0}}) : ShapeKindOf(std::move(points)) {
    props().type_id = shape_type::line;
  }
  ShapeKind kind() const override { return ShapeKind::line; }
  Rect rect() const override;

protected:
  std::size_t min_points() const override { return 2; }
};

// Cubic Bezier segments through 3k + 1 points (start, two control points, end, ...); its
// rectangle bounds the curve, not the control points.
class BezierShape : public ShapeKindOf<BezierShape, PathShape> {
public:
  static constexpr std::string_view stored_name = "BezierShape";
  explicit BezierShape(std::vector<Point> points = {}) : ShapeKindOf(std::move(points)) {
    props().type_id = shape_type::bezier;
  }
  ShapeKind kind() const override { return ShapeKind::bezier; }
  Rect rect() const override;

protected:
  std::size_t min_points() const override { return 0; }
};

// Whether the shape keeps its frame when it turns and is drawn turned about the frame's centre
// by its angle (text, ellipse, rectangle), as against one whose points turn.
bool drawn_turned_in_frame(const Shape& shape);

// The rectangle a shape covers on the page: its own rectangle, turned about its centre by its
// angle where the shape is drawn turned in its frame (text, ellipse, rectangle).
Rect turned_bounds(const Shape& shape);

// Shapes grouped into one; they move, turn and scale together. Its rectangle is its own
// frame, set to the union of what the children show (shown_bounds, outline.h) when they are
// added and when the group turns.
class CompositeShape : public ShapeKindOf<CompositeShape, Shape> {
public:
  static constexpr std::string_view stored_name = "CompositeShape";
  CompositeShape() { props().type_id = shape_type::composite; }
  CompositeShape(const CompositeShape& other);
  ShapeKind kind() const override { return ShapeKind::composite; }
  Rect rect() const override { return m_frame; }
  void set_frame(const Rect& frame) { m_frame = frame.normalized(); }

  // Adds a child and widens the frame to hold it. Answers the child.
  Shape& add(std::unique_ptr<Shape> child);
  const std::vector<std::unique_ptr<Shape>>& shapes() const { return m_children; }
  ShapeChildren children() const override { return ShapeChildren(m_children); }

protected:
  void move_geometry(std::int32_t dx, std::int32_t dy) override;
  void rotate_geometry(std::int32_t tenths, double pivot_x, double pivot_y) override;
  void scale_geometry(double sx, double sy, Point about) override;
  void write_geometry(StreamWriter& out) const override;
  void read_geometry(StreamReader& in, const ShapeClasses& classes, int depth) override;

private:
  void fit_frame();

  Rect m_frame;
  std::vector<std::unique_ptr<Shape>> m_children;
};

} // namespace draw
