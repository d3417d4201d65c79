/*
 * Writes drawings, lists of shapes and toolbox pages to a byte stream and reads them back. Each is
 * a container of magic, version, content kind and length around a body, and each shape inside is a
 * record of class name, length and the shape's own data. Reading looks the class name up in
 * ShapeClasses to make an empty shape, which then reads itself. Errors collect in the reader,
 * later steps are skipped once it is not ok, and the caller's model or output changes only after
 * the whole container was read without one.
 */
#include "editor/draw/serializer.h"

#include "editor/draw/draw_model.h"
#include "editor/draw/shapes.h"
#include "editor/draw/texts.h"
#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "platform/text/text_fill.h"

#include <algorithm>

namespace draw {

namespace {

constexpr std::string_view magic = "PXDW";
// A record takes at least its name length, one name byte and its length field.
constexpr std::size_t min_record_size = 1 + 1 + 4;

template <class T>
std::unique_ptr<Shape> make_shape() {
  return std::make_unique<T>();
}

// Writes the container around what body(writer) writes: first counted, so that out's buffer
// is sized once (a large clipboard grown by doubling touches and copies several times its
// size in fresh memory).
template <class Body>
void write_container(StreamWriter& out, Content content, Body body) {
  // This runs twice, for counting and for writing, so body must write the same bytes each time and
  // change nothing it writes from.
  const auto write = [&](StreamWriter& writer) {
    writer.bytes(magic);
    writer.u16(stream_version);
    writer.u16(static_cast<std::uint16_t>(content));
    const std::size_t length = writer.begin_length();
    body(writer);
    writer.end_length(length);
  };
  StreamWriter counter = StreamWriter::counting();
  write(counter);
  out.reserve(counter.size());
  write(out);
}

// Reads the container's head and runs body inside it; the reader ends after the container.
template <class Body>
ReadResult read_container(StreamReader& in, Content content, Body body) {
  if (in.remaining() < magic.size() || in.bytes(magic.size()) != magic) {
    in.fail(StreamError::not_a_drawing);
  } else {
    const std::uint16_t version = in.u16();
    const std::uint16_t kind = in.u16();
    // The ok() tests keep a field that could not be read from being judged as a version or kind.
    // Versions from 1 up to stream_version are taken; 0 is refused.
    if (in.ok() && (version == 0 || version > stream_version))
      in.fail(StreamError::unsupported_version, std::to_string(version));
    else if (in.ok() && kind != static_cast<std::uint16_t>(content))
      in.fail(StreamError::wrong_content, std::to_string(kind));
    const std::uint32_t length = in.u32();
    const std::size_t outer = in.enter(length);
    if (in.ok())
      body();
    // leave is called even when body was skipped, so that each enter has its counterpart.
    in.leave(outer);
  }
  return {in.error(), in.detail()};
}

// The pointers are borrowed, in the same order, and hold only while the shapes live.
std::vector<const Shape*> views_of(const std::vector<std::unique_ptr<Shape>>& shapes) {
  std::vector<const Shape*> out;
  out.reserve(shapes.size());
  for (const auto& shape : shapes)
    out.push_back(shape.get());
  return out;
}

void write_settings(StreamWriter& out, const ModelSettings& s) {
  out.text(s.caption);
  // The order of these ten values is the stored format; read_settings must list them in the same
  // order.
  for (std::int32_t v : {s.page.left, s.page.top, s.page.right, s.page.bottom, s.margins.left, s.margins.top,
                         s.margins.right, s.margins.bottom, s.grid_x, s.grid_y})
    out.i32(v);
  out.u8(s.snap_to_grid ? 1 : 0);
}

ModelSettings read_settings(StreamReader& in) {
  ModelSettings s;
  s.caption = in.text();
  for (std::int32_t* v : {&s.page.left, &s.page.top, &s.page.right, &s.page.bottom, &s.margins.left,
                          &s.margins.top, &s.margins.right, &s.margins.bottom, &s.grid_x, &s.grid_y})
    *v = in.i32();
  s.snap_to_grid = in.u8() != 0;
  const bool sane = is_sane_coordinate(s.page.left) && is_sane_coordinate(s.page.top) &&
                    is_sane_coordinate(s.page.right) && is_sane_coordinate(s.page.bottom) &&
                    is_sane_coordinate(s.grid_x) && is_sane_coordinate(s.grid_y);
  // The values are judged only when all were read. A page whose right edge is not beyond its left,
  // or bottom not beyond its top, is refused; a grid step of 0 is allowed, a negative one is not.
  if (in.ok() && (!sane || s.page.is_empty() || s.grid_x < 0 || s.grid_y < 0))
    in.fail(StreamError::bad_record, "page");
  return s;
}

} // namespace

ShapeClasses ShapeClasses::standard() {
  ShapeClasses classes;
  classes.add(std::string(TextShape::stored_name), make_shape<TextShape>);
  classes.add(std::string(EllipseShape::stored_name), make_shape<EllipseShape>);
  classes.add(std::string(RectShape::stored_name), make_shape<RectShape>);
  classes.add(std::string(PortShape::stored_name), make_shape<PortShape>);
  classes.add(std::string(LineShape::stored_name), make_shape<LineShape>);
  classes.add(std::string(BezierShape::stored_name), make_shape<BezierShape>);
  classes.add(std::string(CompositeShape::stored_name), make_shape<CompositeShape>);
  return classes;
}

// Adding a known name replaces its maker, so a set from standard() can have a kind exchanged
// without a second entry.
void ShapeClasses::add(std::string name, Make make) {
  const auto known = std::find_if(m_classes.begin(), m_classes.end(), [&](const auto& c) { return c.first == name; });
  if (known != m_classes.end())
    known->second = make;
  else
    m_classes.emplace_back(std::move(name), make);
}

// Null means an unknown name, which read_shape_record turns into an unknown_record error.
std::unique_ptr<Shape> ShapeClasses::make(std::string_view name) const {
  for (const auto& [known, make] : m_classes)
    if (known == name)
      return make();
  return nullptr;
}

std::string error_text(const ReadResult& result) {
  const unsigned id = texts::stream_error_id(result.error);
  // a class name is the file's bytes
  return zov::fill_placeholders(zov::load_string(id), {zov::cp1252_to_utf8(result.detail)});
}

void write_shape_record(StreamWriter& out, const Shape& shape) {
  const std::string_view name = shape.class_name();
  // The length has one byte, so a class name may take at most 255 bytes.
  out.u8(static_cast<std::uint8_t>(name.size()));
  out.bytes(name);
  const std::size_t length = out.begin_length();
  shape.write(out);
  out.end_length(length);
}

std::unique_ptr<Shape> read_shape_record(StreamReader& in, const ShapeClasses& classes, int depth) {
  // Checked before anything is read, so nested records cannot recurse without bound. Top-level
  // lists start at depth 0, and a record at max_depth itself is still read.
  if (depth > max_depth) {
    in.fail(StreamError::too_deep);
    return nullptr;
  }
  const std::string_view name = in.view(in.u8());
  const std::uint32_t length = in.u32();
  // Without this test a record cut short would be reported as an unknown class.
  if (!in.ok())
    return nullptr;
  std::unique_ptr<Shape> shape = classes.make(name);
  if (!shape) {
    in.fail(StreamError::unknown_record, std::string(name));
    return nullptr;
  }
  const std::size_t outer = in.enter(length);
  if (in.ok())
    shape->read(in, classes, depth);
  in.leave(outer);
  // On an error the partly read shape is destroyed here and never reaches the list.
  return in.ok() ? std::move(shape) : nullptr;
}

void write_shape_list(StreamWriter& out, const std::vector<const Shape*>& shapes) {
  out.u32(static_cast<std::uint32_t>(shapes.size()));
  for (const Shape* shape : shapes)
    write_shape_record(out, *shape);
}

std::vector<std::unique_ptr<Shape>> read_shape_list(StreamReader& in, const ShapeClasses& classes, int depth) {
  std::vector<std::unique_ptr<Shape>> shapes;
  const std::uint32_t n = in.count(min_record_size);
  shapes.reserve(n);
  for (std::uint32_t i = 0; i < n && in.ok(); ++i)
    if (auto shape = read_shape_record(in, classes, depth))
      shapes.push_back(std::move(shape));
  // A list is all or nothing: the loop stops at the first error, and shapes read before it are
  // dropped too.
  if (!in.ok())
    shapes.clear();
  return shapes;
}

void write_drawing(const DrawModel& model, StreamWriter& out) {
  write_container(out, Content::drawing, [&](StreamWriter& writer) {
    write_settings(writer, model.settings());
    write_shape_list(writer, views_of(model.shapes()));
  });
}

ReadResult read_drawing(StreamReader& in, const ShapeClasses& classes, DrawModel& model) {
  // Reading goes into locals, so a damaged stream leaves the model with its content and its undo
  // history.
  ModelSettings settings;
  std::vector<std::unique_ptr<Shape>> shapes;
  const ReadResult result = read_container(in, Content::drawing, [&] {
    settings = read_settings(in);
    shapes = read_shape_list(in, classes, 0);
  });
  if (result.ok())
    model.replace_content(std::move(shapes), settings);
  return result;
}

void write_shapes(const std::vector<const Shape*>& shapes, StreamWriter& out) {
  write_container(out, Content::shapes, [&](StreamWriter& writer) { write_shape_list(writer, shapes); });
}

ReadResult read_shapes(StreamReader& in, const ShapeClasses& classes, std::vector<std::unique_ptr<Shape>>& out) {
  std::vector<std::unique_ptr<Shape>> shapes;
  const ReadResult result = read_container(in, Content::shapes, [&] { shapes = read_shape_list(in, classes, 0); });
  // On an error out keeps what it held.
  if (result.ok())
    out = std::move(shapes);
  return result;
}

void write_toolbox_page(const ToolboxPage& page, StreamWriter& out) {
  write_container(out, Content::toolbox_page, [&](StreamWriter& writer) {
    // The caption comes before the items, and read_toolbox_page relies on that order.
    writer.text(page.caption);
    write_shape_list(writer, views_of(page.items));
  });
}

ReadResult read_toolbox_page(StreamReader& in, const ShapeClasses& classes, ToolboxPage& out) {
  ToolboxPage page;
  const ReadResult result = read_container(in, Content::toolbox_page, [&] {
    page.caption = in.text();
    page.items = read_shape_list(in, classes, 0);
  });
  if (result.ok())
    out = std::move(page);
  return result;
}

} // namespace draw
