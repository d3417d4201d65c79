/*
 * Builds small composites with names chosen by the test and hands them over by unique_ptr, so the
 * caller can insert one into a model or nest it in another composite. The text goes in before the
 * line, so a search for the first label finds the text that carries the given name.
 */
#pragma once
// Test symbols: switchgear symbols (a label and an insertion point in a composite) and plain
// composites.

#include "editor/draw/shapes.h"

#include <memory>
#include <string>

namespace pentrix::test {

// Left empty, insertion_name gives a symbol whose insertion point has no codes yet, the state
// before a first save.
inline std::unique_ptr<draw::CompositeShape> switchgear_symbol(const std::string& composite_name,
                                                               const std::string& label_name,
                                                               const std::string& insertion_name = "",
                                                               const std::string& caption = "Q1") {
  auto symbol = std::make_unique<draw::CompositeShape>();
  symbol->props().name = composite_name;
  auto label = std::make_unique<draw::TextShape>(draw::Rect{50, 60, 70, 70}, caption);
  label->props().name = label_name;
  symbol->add(std::move(label));
  auto point = std::make_unique<draw::LineShape>(std::vector<draw::Point>{{60, 80}, {60, 90}});
  // The blanks are deliberate: the insertion point has to be found in spite of them.
  point->props().caption = " INSERT_POINT ";
  point->props().name = insertion_name;
  symbol->add(std::move(point));
  return symbol;
}

// A composite of one text child named text_name.
inline std::unique_ptr<draw::CompositeShape> plain_symbol(const std::string& text_name) {
  auto symbol = std::make_unique<draw::CompositeShape>();
  auto text = std::make_unique<draw::TextShape>(draw::Rect{0, 50, 10, 60}, "x");
  text->props().name = text_name;
  symbol->add(std::move(text));
  symbol->add(std::make_unique<draw::LineShape>(std::vector<draw::Point>{{0, 60}, {20, 60}}));
  return symbol;
}

} // namespace pentrix::test
