#pragma once
// The one serializer of drawings, clipboard and drag-and-drop contents and toolbox pages.
//
// A container: the magic "PXDW", a u16 version, a u16 content kind and a u32 length of the
// content that follows, so a reader finds its end and a caller's own data may follow it (a
// drawing file's tail). A shape is a record: its class name (u8 length and bytes), a u32 length
// and its data; a composite's data holds its children's records. A reader refuses unknown
// class names, records that end early or late, counts the data could not hold and nesting
// deeper than max_depth; it fills its target only when everything was read.

#include "editor/draw/stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace draw {

class Shape;
class DrawModel;

inline constexpr std::uint16_t stream_version = 1;
inline constexpr int max_depth = 8;

enum class Content : std::uint16_t { drawing = 1, shapes = 2, toolbox_page = 3 };

// The classes a reader can make, by their stored names.
class ShapeClasses {
public:
  using Make = std::unique_ptr<Shape> (*)();
  // The kinds of shapes.h.
  static ShapeClasses standard();
  // A name added again gets the new maker.
  void add(std::string name, Make make);
  // Null for a name not known.
  std::unique_ptr<Shape> make(std::string_view name) const;

private:
  std::vector<std::pair<std::string, Make>> m_classes; // a few: a list is the quickest to search
};

struct ReadResult {
  StreamError error = StreamError::none;
  std::string detail; // the class name or value concerned, when there is one
  bool ok() const { return error == StreamError::none; }
};

// The message a person sees for a refused read (from the language tables).
std::string error_text(const ReadResult& result);

void write_shape_record(StreamWriter& out, const Shape& shape);
// Null when the reader failed (the fault is in it).
std::unique_ptr<Shape> read_shape_record(StreamReader& in, const ShapeClasses& classes, int depth);
void write_shape_list(StreamWriter& out, const std::vector<const Shape*>& shapes);
std::vector<std::unique_ptr<Shape>> read_shape_list(StreamReader& in, const ShapeClasses& classes, int depth);

// A drawing: the model's page, margins, grid and caption, then its shapes. The model is
// replaced only when the whole drawing was read.
void write_drawing(const DrawModel& model, StreamWriter& out);
ReadResult read_drawing(StreamReader& in, const ShapeClasses& classes, DrawModel& model);

// Shapes copied or dragged.
void write_shapes(const std::vector<const Shape*>& shapes, StreamWriter& out);
ReadResult read_shapes(StreamReader& in, const ShapeClasses& classes, std::vector<std::unique_ptr<Shape>>& out);

// A page of the symbol toolbox: its caption and its symbols.
struct ToolboxPage {
  std::string caption;
  std::vector<std::unique_ptr<Shape>> items;
};
void write_toolbox_page(const ToolboxPage& page, StreamWriter& out);
ReadResult read_toolbox_page(StreamReader& in, const ShapeClasses& classes, ToolboxPage& out);

} // namespace draw
