// What a shape shows: the rectangle it covers and whether a point or a band holds it, for every
// kind turned as the editor turns them (a circle carries a turn from its creation, a text is
// measured as written, a group is what its shapes show).

#include "editor/draw/outline.h"

#include <gtest/gtest.h>

#include <memory>

namespace draw {
namespace {

// Every character 5 units wide, a line 10 high, its glyphs 1 unit in from the top and bottom.
class FixedMeasure final : public TextMeasure {
public:
  TextExtent measure(const Font&, const std::string& text) const override {
    const double width = 5.0 * double(text.size());
    return {width, 10, {0, 1, width, 9}};
  }
};

class Outline : public ::testing::Test {
protected:
  Outline() { install_text_measure(&measure); }
  ~Outline() override { install_text_measure(nullptr); }
  FixedMeasure measure;
};

std::unique_ptr<Shape> turned(std::unique_ptr<Shape> shape, std::int32_t tenths) {
  const Rect r = shape->rect();
  shape->rotate(tenths, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
  return shape;
}

std::unique_ptr<Shape> unfilled_text(const Rect& frame, const std::string& text) {
  auto shape = std::make_unique<TextShape>(frame, text);
  shape->props().brush_type = 0;
  return shape;
}

TEST_F(Outline, WhatEachKindCoversAsShown) {
  const struct {
    const char* what;
    std::unique_ptr<Shape> shape;
    Rect shown;
  } cases[] = {
      {"a circle turned as created", turned(std::make_unique<EllipseShape>(Rect{0, 0, 30, 30}), -450), {0, 0, 30, 30}},
      {"a circle turned by a quarter more", turned(turned(std::make_unique<EllipseShape>(Rect{0, 0, 30, 30}), -450), 900), {0, 0, 30, 30}},
      {"an ellipse a quarter turned", turned(std::make_unique<EllipseShape>(Rect{0, 0, 40, 20}), 900), {10, -10, 30, 30}},
      {"a rectangle a quarter turned", turned(std::make_unique<RectShape>(Rect{20, 120, 120, 130}), 900), {65, 75, 75, 175}},
      {"a text as written, not its frame", unfilled_text({10, 50, 80, 70}, "Feed"), {10, 56, 30, 64}},
      {"a text longer than its frame", unfilled_text({10, 50, 40, 70}, "Outgoing feeder"), {10, 56, 85, 64}},
      {"a filled text with its frame", std::make_unique<TextShape>(Rect{10, 50, 40, 70}, "Outgoing feeder"), {10, 50, 85, 70}},
      {"a text a quarter turned", turned(unfilled_text({10, 50, 80, 70}, "Feed"), 900), {41, 25, 49, 45}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shown_bounds(*c.shape), c.shown) << c.what;
}

// A group of a rectangle and a circle covers what the two show, not the circle's turned square.
TEST_F(Outline, AGroupCoversWhatItsShapesShow) {
  CompositeShape group;
  group.add(std::make_unique<RectShape>(Rect{20, 60, 60, 70}));
  group.add(turned(std::make_unique<EllipseShape>(Rect{25, 80, 55, 110}), -450));
  EXPECT_EQ(shown_bounds(group), (Rect{20, 60, 60, 110}));
  EXPECT_EQ(group.rect(), (Rect{20, 60, 60, 110}));
  EXPECT_TRUE(shown_within(group, {20, 60, 60, 110}));
  EXPECT_FALSE(shown_within(group, {20, 60, 60, 109}));
  EXPECT_FALSE(shows_at(group, {58, 105}, 1)); // beside the circle, inside the group's rectangle
  EXPECT_TRUE(shows_at(group, {40, 95}, 1));   // inside the circle
}

// Points by the shown outline, with a reach of one unit beyond the pen's half width.
TEST_F(Outline, APointIsHeldWhereTheShapeIsShown) {
  const auto upright = turned(std::make_unique<RectShape>(Rect{20, 120, 120, 130}), 900);
  const auto text = unfilled_text({10, 50, 40, 70}, "Outgoing feeder");
  const auto arc_line = std::make_unique<LineShape>(std::vector<Point>{{0, 0}, {40, 0}, {40, 40}});
  const struct {
    const char* what;
    const Shape& shape;
    PointF at;
    bool held;
  } cases[] = {
      {"the upright rectangle's upper end", *upright, {70, 77}, true},
      {"inside the upright rectangle", *upright, {70, 125}, true},
      {"where the rectangle lay before its turn", *upright, {112, 125}, false},
      {"just beyond its pen (half a unit) and reach", *upright, {76.6, 125}, false},
      {"within its pen and reach", *upright, {76.4, 125}, true},
      {"the text's last letters, beyond its frame", *text, {80, 60}, true},
      {"below the text's glyphs, in its frame", *text, {20, 67}, false},
      {"on the polyline's corner", *arc_line, {41, -1}, true},
      {"inside the polyline's bend, off its segments", *arc_line, {20, 20}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shows_at(c.shape, c.at, 1), c.held) << c.what;
}

} // namespace
} // namespace draw
