#pragma once
// Shapes for the view's tests: a switchgear symbol as the toolbox holds one, and a plain line.

#include "editor/draw/shapes.h"
#include "editor/model/c_ext_data_model.h"

#include <memory>
#include <string>

namespace pentrix::testing {

// A symbol with a label named label_name and an insertion point, at x..x+20, y..y+20.
inline std::unique_ptr<draw::CompositeShape> switchgear_symbol(std::int32_t x, std::int32_t y,
                                                               const std::string& label_name = "SWG") {
  auto symbol = std::make_unique<draw::CompositeShape>();
  symbol->props().name = "Breaker";
  symbol->add(std::make_unique<draw::RectShape>(draw::Rect{x, y, x + 20, y + 20}));
  auto label = std::make_unique<draw::TextShape>(draw::Rect{x, y + 20, x + 20, y + 28}, "Q1");
  label->props().name = label_name;
  symbol->add(std::move(label));
  auto insert = std::make_unique<draw::LineShape>(std::vector<draw::Point>{{x, y}, {x + 1, y}});
  insert->props().caption = "INSERT_POINT";
  symbol->add(std::move(insert));
  return symbol;
}

inline std::unique_ptr<draw::LineShape> line(draw::Point a, draw::Point b) {
  return std::make_unique<draw::LineShape>(std::vector<draw::Point>{a, b});
}

} // namespace pentrix::testing
