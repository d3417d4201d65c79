#pragma once
// What a property action names: a property of a shape or of the model, by number, and its value.

#include <cstdint>
#include <string>
#include <variant>

namespace draw {

enum class PropertyId : std::int32_t {
  name = 1000,
  caption = 1001,
  type_id = 1002,
  line_width = 1010,
  pen_style = 1011,
  pen_colour = 1012,
  font_face = 1020,
  font_size = 1021,
  font_weight = 1022,
  font_colour = 1023,
  protection = 1030,
  lock = 1031,
  fill_colour = 1041,
  brush_type = 1043,
  pattern_colour = 1045,
  port_height = 1060,
  port_width = 1061,
  port_type = 1062,
  // Of the model.
  model_caption = 2020,
  margin_left = 2050,
  margin_top = 2051,
  margin_right = 2052,
  margin_bottom = 2053,
};

// The type ids the drawing model gives its kinds of shapes.
namespace shape_type {
inline constexpr std::int32_t text = 20;
inline constexpr std::int32_t rectangle = 21;
inline constexpr std::int32_t image = 22;
inline constexpr std::int32_t ellipse = 23;
inline constexpr std::int32_t line = 24;
inline constexpr std::int32_t bezier = 25;
inline constexpr std::int32_t composite = 26;
inline constexpr std::int32_t port = 27;
} // namespace shape_type

// The base of the unique names and captions of a type ("Line" for lines; "Shape" for a type
// the model does not know).
const char* kit_base_name(std::int32_t type);

using PropertyValue = std::variant<std::int32_t, std::string>;

// Protection flags of a shape (a bit set).
namespace protect {
inline constexpr std::uint32_t size = 0x01;
inline constexpr std::uint32_t rotation = 0x02;
inline constexpr std::uint32_t copy = 0x04;
inline constexpr std::uint32_t position = 0x08;
inline constexpr std::uint32_t removal = 0x10;
inline constexpr std::uint32_t all = size | rotation | copy | position | removal;
} // namespace protect

} // namespace draw
