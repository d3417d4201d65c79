#pragma once
// A shape of the drawing: its properties (names, captions, type id, pen, brush, font,
// protection, lock), its rotation and its connection ports. The kinds derive from it
// (shapes.h); the model (draw_model.h) owns the shapes and gives each an id.

#include "editor/draw/geometry.h"
#include "editor/draw/property.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace draw {

class StreamWriter;
class StreamReader;
class ShapeClasses;
class PortShape;

using ShapeId = std::uint32_t; // 0: not in a model

enum class ShapeKind { text, line, ellipse, rectangle, bezier, composite, port };

struct Font {
  std::string face = "Arial";
  std::int32_t point_size = 8;
  std::int32_t weight = 400;
  std::uint32_t colour = 0;
  friend bool operator==(const Font&, const Font&) = default;
};

// Texts are Windows-1252 bytes, as the drawing stores them.
struct ShapeProperties {
  std::string name;
  std::string caption;
  std::int32_t type_id = 0;
  std::int32_t line_width = 1;
  std::int32_t pen_style = 0;
  std::uint32_t pen_colour = 0;
  std::int32_t brush_type = 1; // 0: no fill
  std::uint32_t fill_colour = 0xFFFFFF;
  std::uint32_t pattern_colour = 0;
  Font font;
  std::uint32_t protection = 0; // protect:: bits
  bool locked = false;
  friend bool operator==(const ShapeProperties&, const ShapeProperties&) = default;
};

class Shape;

// The children of a shape as plain pointers, read straight from the owner's list (no copy):
// it iterates, indexes and counts like a vector of Shape*. Valid while the owner's children
// stay as they are.
class ShapeChildren {
public:
  using List = std::vector<std::unique_ptr<Shape>>;

  class iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Shape*;
    using difference_type = std::ptrdiff_t;
    using pointer = Shape* const*;
    using reference = Shape*;

    iterator() = default;
    explicit iterator(List::const_iterator at) : m_at(at) {}
    Shape* operator*() const { return m_at->get(); }
    iterator& operator++() {
      ++m_at;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++m_at;
      return old;
    }
    friend bool operator==(const iterator&, const iterator&) = default;

  private:
    List::const_iterator m_at;
  };

  ShapeChildren() = default;
  explicit ShapeChildren(const List& list) : m_list(&list) {}
  iterator begin() const { return m_list ? iterator(m_list->begin()) : iterator(); }
  iterator end() const { return m_list ? iterator(m_list->end()) : iterator(); }
  std::size_t size() const { return m_list ? m_list->size() : 0; }
  bool empty() const { return size() == 0; }
  Shape* operator[](std::size_t i) const { return (*m_list)[i].get(); }
  Shape* front() const { return m_list->front().get(); }

private:
  const List* m_list = nullptr;
};

class Shape {
public:
  Shape();
  Shape(const Shape& other);
  Shape& operator=(const Shape&) = delete;
  virtual ~Shape();

  virtual ShapeKind kind() const = 0;
  // The name the serializer stores the shape's record under.
  virtual std::string_view class_name() const = 0;
  virtual std::unique_ptr<Shape> clone() const = 0;
  // The shape's rectangle in page units.
  virtual Rect rect() const = 0;

  // Geometry; every operation moves the ports with the shape.
  void move_by(std::int32_t dx, std::int32_t dy);
  // Turns the shape by tenths of a degree about the pivot and adds the angle to its rotation.
  void rotate(std::int32_t tenths, double pivot_x, double pivot_y);
  void scale(double sx, double sy, Point about);

  std::int32_t angle() const { return m_angle; }

  ShapeProperties& props() { return m_props; }
  const ShapeProperties& props() const { return m_props; }
  bool is_protected(std::uint32_t flags) const { return (m_props.protection & flags) == flags; }
  void set_protection(std::uint32_t flags) { m_props.protection |= flags; }

  // Properties by number (property actions); nothing for a number the shape does not have.
  virtual std::optional<PropertyValue> property(PropertyId id) const;
  // false when the shape has no such property or the value's type does not fit.
  virtual bool set_property(PropertyId id, const PropertyValue& value);

  // Ports.
  const std::vector<std::unique_ptr<PortShape>>& ports() const { return m_ports; }
  void remove_all_ports();
  // A port at (fx, fy) of the shape's rectangle (0..1 each).
  PortShape& add_default_port(double fx, double fy);
  void add_port(std::unique_ptr<PortShape> port);

  ShapeId id() const { return m_id; }
  void set_id(ShapeId id) { m_id = id; }

  // The serializer's part: the shape's data after its class name and record length.
  void write(StreamWriter& out) const;
  void read(StreamReader& in, const ShapeClasses& classes, int depth);

  // Children for composites; none for the others.
  virtual ShapeChildren children() const { return {}; }

protected:
  virtual void move_geometry(std::int32_t dx, std::int32_t dy) = 0;
  virtual void rotate_geometry(std::int32_t tenths, double pivot_x, double pivot_y) = 0;
  virtual void scale_geometry(double sx, double sy, Point about) = 0;
  virtual void write_geometry(StreamWriter& out) const = 0;
  virtual void read_geometry(StreamReader& in, const ShapeClasses& classes, int depth) = 0;

private:
  ShapeProperties m_props;
  std::int32_t m_angle = 0;
  std::vector<std::unique_ptr<PortShape>> m_ports;
  ShapeId m_id = 0;
};

} // namespace draw
