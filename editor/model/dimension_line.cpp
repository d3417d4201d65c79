/*
 * Builds a dimension line as one group of three strokes and a text, then inserts it through
 * insert_named like the other tool shapes.
 */
#include "editor/model/c_ext_data_model.h"

#include "editor/draw/shapes.h"

#include <cmath>
#include <string>

namespace pentrix {
namespace {

constexpr double dimension_tick = 3.0;          // half the length of the end marks
constexpr std::int32_t dimension_text_width = 30;
constexpr std::int32_t dimension_text_height = 10;

std::unique_ptr<draw::LineShape> dimension_stroke(draw::Point from, draw::Point to) {
  auto line = std::make_unique<draw::LineShape>(std::vector<draw::Point>{from, to});
  line->props().line_width = 1;
  return line;
}

} // namespace

draw::ShapeId CExtDataModel::CreateDimensionLine(draw::Point from, draw::Point to) {
  // Also keeps the length above zero for the divisions below.
  if (from == to)
    return 0;
  const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
  const double length = std::hypot(dx, dy);
  // The end marks stand across the line.
  const auto nx = static_cast<std::int32_t>(std::lround(-dy / length * dimension_tick));
  // (nx, ny) is the line's direction turned by 90 degrees, 3 long before rounding. From (0, 0) to
  // (40, 30) the length is 50, nx = -2 and ny = 2; a horizontal line gets upright marks.
  const auto ny = static_cast<std::int32_t>(std::lround(dx / length * dimension_tick));
  auto group = std::make_unique<draw::CompositeShape>();
  group->add(dimension_stroke(from, to));
  group->add(dimension_stroke({from.x - nx, from.y - ny}, {from.x + nx, from.y + ny}));
  group->add(dimension_stroke({to.x - nx, to.y - ny}, {to.x + nx, to.y + ny}));
  // In that example the middle is (20, 15), so the text "50" gets (5, 4)-(35, 14), ending one unit
  // above it.
  const draw::Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
  const draw::Rect area{middle.x - dimension_text_width / 2, middle.y - dimension_text_height - 1,
                        middle.x + dimension_text_width / 2, middle.y - 1};
  auto text = std::make_unique<draw::TextShape>(area, std::to_string(std::lround(length)));
  text->props().font = {"Arial", 7, 400, 0};
  text->props().brush_type = 0; // unfilled: the line stays visible under the text
  group->add(std::move(text));
  // The group gets a unique name but no caption.
  return insert_named(std::move(group), false);
}

} // namespace pentrix
