/*
 * Carries what the shape kinds share: the property record, the angle and the ports. Moving,
 * turning and scaling first hand the figure to the derived kind through its virtual geometry
 * methods, then take the ports along. Properties are reached by number through two lookup helpers
 * that getter and setter share. Storing runs in one fixed order (properties, angle, geometry,
 * ports) without field tags, so write and read must change together.
 */
#include "editor/draw/shape.h"

#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/draw/stream.h"

namespace draw {

namespace {

constexpr std::int32_t full_turn = 3600; // tenths of a degree

// The text properties of a shape's property record, by number.
std::string* text_field(ShapeProperties& p, PropertyId id) {
  // The pointer leads into p itself, for reading or overwriting; null sends the caller on to the
  // number fields.
  switch (id) {
  case PropertyId::name: return &p.name;
  case PropertyId::caption: return &p.caption;
  case PropertyId::font_face: return &p.font.face;
  default: return nullptr;
  }
}

// The number properties; colours and flags are stored as their 32-bit patterns.
std::int32_t* number_field(ShapeProperties& p, PropertyId id) {
  switch (id) {
  case PropertyId::type_id: return &p.type_id;
  case PropertyId::line_width: return &p.line_width;
  case PropertyId::pen_style: return &p.pen_style;
  // Signed and unsigned integers of one width may name the same memory, so the cast is legal;
  // 0xFFFFFFFF reads as -1.
  case PropertyId::pen_colour: return reinterpret_cast<std::int32_t*>(&p.pen_colour);
  case PropertyId::brush_type: return &p.brush_type;
  case PropertyId::fill_colour: return reinterpret_cast<std::int32_t*>(&p.fill_colour);
  case PropertyId::pattern_colour: return reinterpret_cast<std::int32_t*>(&p.pattern_colour);
  case PropertyId::font_size: return &p.font.point_size;
  case PropertyId::font_weight: return &p.font.weight;
  case PropertyId::font_colour: return reinterpret_cast<std::int32_t*>(&p.font.colour);
  case PropertyId::protection: return reinterpret_cast<std::int32_t*>(&p.protection);
  default: return nullptr;
  }
}

void write_properties(StreamWriter& out, const ShapeProperties& p) {
  out.text(p.name);
  out.text(p.caption);
  out.i32(p.type_id);
  out.i32(p.line_width);
  out.i32(p.pen_style);
  out.u32(p.pen_colour);
  out.i32(p.brush_type);
  out.u32(p.fill_colour);
  out.u32(p.pattern_colour);
  out.text(p.font.face);
  out.i32(p.font.point_size);
  out.i32(p.font.weight);
  out.u32(p.font.colour);
  out.u32(p.protection);
  out.u8(p.locked ? 1 : 0);
}

// A counted text into target, in the room it has.
void read_text(StreamReader& in, std::string& target) { target.assign(in.view(in.u32())); }

// Every field of p from the record.
void read_properties(StreamReader& in, ShapeProperties& p) {
  read_text(in, p.name);
  read_text(in, p.caption);
  p.type_id = in.i32();
  p.line_width = in.i32();
  p.pen_style = in.i32();
  p.pen_colour = in.u32();
  p.brush_type = in.i32();
  p.fill_colour = in.u32();
  p.pattern_colour = in.u32();
  read_text(in, p.font.face);
  p.font.point_size = in.i32();
  p.font.weight = in.i32();
  p.font.colour = in.u32();
  p.protection = in.u32();
  p.locked = in.u8() != 0;
}

} // namespace

const char* kit_base_name(std::int32_t type) {
  switch (type) {
  case shape_type::text: return "Text";
  case shape_type::rectangle: return "Rectangle";
  case shape_type::image: return "Image";
  case shape_type::ellipse: return "Ellipse";
  case shape_type::line: return "Line";
  case shape_type::bezier: return "Curve";
  case shape_type::composite: return "Composite";
  case shape_type::port: return "Port";
  default: return "Shape";
  }
}

Shape::Shape() = default;

// The id is left out, so a copy starts with 0, not in a model. Ports have a single owner and are
// therefore copied one by one.
Shape::Shape(const Shape& other) : m_props(other.m_props), m_angle(other.m_angle) {
  for (const auto& port : other.m_ports)
    m_ports.push_back(std::make_unique<PortShape>(*port));
}

// Defined here because destroying m_ports needs the full PortShape, which shape.h only declares.
Shape::~Shape() = default;

void Shape::move_by(std::int32_t dx, std::int32_t dy) {
  move_geometry(dx, dy);
  for (auto& port : m_ports)
    port->move_by(dx, dy);
}

void Shape::rotate(std::int32_t tenths, double pivot_x, double pivot_y) {
  rotate_geometry(tenths, pivot_x, pivot_y);
  // The remainder keeps its sign, so the angle stays within -3599..3599: 3500 turned by 200 gives
  // 100, 0 turned by -100 gives -100.
  m_angle = (m_angle + tenths) % full_turn;
  for (auto& port : m_ports)
    port->rotate(tenths, pivot_x, pivot_y);
}

void Shape::scale(double sx, double sy, Point about) {
  scale_geometry(sx, sy, about);
  for (auto& port : m_ports) {
    // A port keeps its size: only its centre is scaled, and the port moves by the difference.
    const Point centre = scaled(port->centre(), sx, sy, about);
    const Point old = port->centre();
    port->move_by(centre.x - old.x, centre.y - old.y);
  }
}

std::optional<PropertyValue> Shape::property(PropertyId id) const {
  // The helpers take a mutable record; the cast lets them serve here, and nothing is written
  // through their pointers.
  auto& p = const_cast<ShapeProperties&>(m_props);
  if (const std::string* text = text_field(p, id))
    return PropertyValue(*text);
  if (const std::int32_t* number = number_field(p, id))
    return PropertyValue(*number);
  if (id == PropertyId::lock)
    return PropertyValue(std::int32_t{m_props.locked ? 1 : 0});
  return std::nullopt;
}

bool Shape::set_property(PropertyId id, const PropertyValue& value) {
  if (std::string* text = text_field(m_props, id)) {
    if (!std::holds_alternative<std::string>(value))
      return false;
    *text = std::get<std::string>(value);
    return true;
  }
  if (!std::holds_alternative<std::int32_t>(value))
    return false;
  if (std::int32_t* number = number_field(m_props, id)) {
    *number = std::get<std::int32_t>(value);
    return true;
  }
  // A bool has no 32-bit field to point at, so the lock is handled apart. Setting 5 locks the
  // shape and reads back as 1.
  if (id == PropertyId::lock) {
    m_props.locked = std::get<std::int32_t>(value) != 0;
    return true;
  }
  return false;
}

void Shape::remove_all_ports() { m_ports.clear(); }

PortShape& Shape::add_default_port(double fx, double fy) {
  const Rect r = rect();
  // With left 10, width 100 and fx 0.5 the centre's x is 60.
  const Point centre{round_to_int(r.left + r.width() * fx), round_to_int(r.top + r.height() * fy)};
  m_ports.push_back(std::make_unique<PortShape>(centre));
  return *m_ports.back();
}

void Shape::add_port(std::unique_ptr<PortShape> port) { m_ports.push_back(std::move(port)); }

void Shape::write(StreamWriter& out) const {
  write_properties(out, m_props);
  out.i32(m_angle);
  write_geometry(out);
  out.u32(static_cast<std::uint32_t>(m_ports.size()));
  for (const auto& port : m_ports)
    write_shape_record(out, *port);
}

void Shape::read(StreamReader& in, const ShapeClasses& classes, int depth) {
  read_properties(in, m_props);
  m_angle = in.i32();
  // The same open range that rotate keeps; after an earlier fault the value means nothing and is
  // not judged.
  if (in.ok() && (m_angle <= -full_turn || m_angle >= full_turn))
    in.fail(StreamError::bad_record, std::to_string(m_angle));
  read_geometry(in, classes, depth);
  m_ports.clear();
  // Ports count as one nesting level below their owner.
  for (auto& port : read_shape_list(in, classes, depth + 1)) {
    // The list may hold a shape of another kind; the downcast below is valid only after this test.
    if (port->kind() != ShapeKind::port) {
      in.fail(StreamError::bad_record, std::string(port->class_name()));
      return;
    }
    m_ports.push_back(std::unique_ptr<PortShape>(static_cast<PortShape*>(port.release())));
  }
}

} // namespace draw
