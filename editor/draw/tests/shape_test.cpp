// Shapes: geometry under move, rotation and scaling (ports follow), properties by number,
// and copies.

#include "editor/draw/shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace draw {
namespace {

// Angles are tenths of a degree, so 900 is a quarter turn. A line has its points turned and keeps
// the sum of its turns as well; turning back restores both.
TEST(ShapeGeometry, RotatingAQuarterTurnsPointsClockwiseOnThePage) {
  LineShape line({{10, 0}, {20, 0}});
  line.rotate(900, 0, 0); // y grows downwards: +x turns to +y
  EXPECT_EQ(line.points(), (std::vector<Point>{{0, 10}, {0, 20}}));
  EXPECT_EQ(line.angle(), 900);
  line.rotate(-900, 0, 0);
  EXPECT_EQ(line.points(), (std::vector<Point>{{10, 0}, {20, 0}}));
  EXPECT_EQ(line.angle(), 0);
}

TEST(ShapeGeometry, TheAngleStaysWithinOneTurn) {
  RectShape box({0, 0, 10, 10});
  // Five quarters add up to 4500, and a full turn of 3600 is taken off, which leaves 900.
  for (int i = 0; i < 5; ++i)
    box.rotate(900, 5, 5);
  EXPECT_EQ(box.angle(), 900);
  // 900 - 1800 gives -900. The sign stays: the angle is not moved up to 2700, so code that
  // compares angles has to expect negative ones.
  box.rotate(-1800, 5, 5);
  EXPECT_EQ(box.angle(), -900);
}

TEST(ShapeGeometry, ABoxTurnsItsCentreAndKeepsItsSize) {
  RectShape box({0, 0, 20, 10});
  // Only the angle records this turn. The rectangle of a box is always its unturned frame, unlike
  // the points of a line.
  box.rotate(-450, 10, 5); // about its own centre: the frame stays
  EXPECT_EQ(box.rect(), (Rect{0, 0, 20, 10}));
  EXPECT_EQ(box.angle(), -450);
  // The centre (10, 5) lies 20 left of the pivot and lands 20 right of it, at (50, 5). The size of
  // 20 by 10 around it gives 40 to 60 across and 0 to 10 down.
  box.rotate(1800, 30, 5); // half a turn about a point 20 to the right
  EXPECT_EQ(box.rect(), (Rect{40, 0, 60, 10}));
}

TEST(ShapeGeometry, PortsFollowMovesTurnsAndScaling) {
  RectShape box({0, 0, 40, 20});
  box.add_default_port(0.5, 0.5);
  ASSERT_EQ(box.ports().size(), 1u);
  EXPECT_EQ(box.ports()[0]->centre(), (Point{20, 10}));
  box.move_by(5, 7);
  EXPECT_EQ(box.ports()[0]->centre(), (Point{25, 17}));
  // Distances from the fixed point (5, 7) are multiplied: the port goes to 5 + 20 * 0.5 = 15 and 7
  // + 10 * 2 = 27, the right edge to 5 + 40 * 0.5 = 25 and the bottom to 7 + 20 * 2 = 47.
  box.scale(0.5, 2.0, {5, 7});
  EXPECT_EQ(box.rect(), (Rect{5, 7, 25, 47}));
  EXPECT_EQ(box.ports()[0]->centre(), (Point{15, 27}));
  // The pivot is the box's centre and the port sits on it, so the port must not drift, not even by
  // rounding.
  box.rotate(900, 15, 27);
  EXPECT_EQ(box.ports()[0]->centre(), (Point{15, 27}));
}

TEST(ShapeGeometry, ACompositeMovesAndScalesItsChildren) {
  CompositeShape group;
  group.add(std::make_unique<LineShape>(std::vector<Point>{{0, 0}, {10, 0}}));
  group.add(std::make_unique<TextShape>(Rect{0, 5, 20, 15}, "A"));
  // The group has no rectangle of its own making: this is the union of the line's 0 to 10 at
  // height 0 and the text's frame, and it follows the children below.
  EXPECT_EQ(group.rect(), (Rect{0, 0, 20, 15}));
  group.move_by(10, 100);
  EXPECT_EQ(group.rect(), (Rect{10, 100, 30, 115}));
  EXPECT_EQ(group.shapes()[1]->rect(), (Rect{10, 105, 30, 115}));
  // The children are scaled about the group's fixed point, not about their own corners: the text's
  // bottom goes from 115 to 100 + 15 * 2 = 130, while the line, lying at the height of that point,
  // only gets longer.
  group.scale(2, 2, {10, 100});
  EXPECT_EQ(group.shapes()[0]->rect(), (Rect{10, 100, 30, 100}));
  EXPECT_EQ(group.rect(), (Rect{10, 100, 50, 130}));
}

// A box turned in its frame covers the frame turned about its centre; a line's turned points
// are its rectangle already.
TEST(ShapeGeometry, WhatATurnedShapeCovers) {
  const struct {
    const char* what;
    std::unique_ptr<Shape> shape;
    std::int32_t angle;
    Rect covered;
  } cases[] = {
      {"an upright rectangle", std::make_unique<RectShape>(Rect{0, 0, 60, 40}), 0, {0, 0, 60, 40}},
      {"a rectangle a quarter turned", std::make_unique<RectShape>(Rect{0, 0, 60, 40}), 900, {10, -10, 50, 50}},
      {"a rectangle turned back a quarter", std::make_unique<RectShape>(Rect{0, 0, 60, 40}), -900, {10, -10, 50, 50}},
      {"a rectangle half turned", std::make_unique<RectShape>(Rect{0, 0, 60, 40}), 1800, {0, 0, 60, 40}},
      // 45 degrees: half of (60 + 40) / sqrt 2 = 35.36 either way about (30, 20), rounded outwards.
      {"a rectangle turned 45 degrees", std::make_unique<RectShape>(Rect{0, 0, 60, 40}), 450, {-6, -16, 66, 56}},
      {"an ellipse a quarter turned", std::make_unique<EllipseShape>(Rect{0, 0, 61, 40}), 900, {10, -11, 51, 51}},
      {"a text a quarter turned", std::make_unique<TextShape>(Rect{0, 0, 60, 40}, "A"), 900, {10, -10, 50, 50}},
      {"a line a quarter turned", std::make_unique<LineShape>(std::vector<Point>{{0, 20}, {60, 20}}), 900,
       {30, -10, 30, 50}},
  };
  // The table is const, but a const unique_ptr still gives access to a changeable shape, so the
  // loop can turn the shapes in place.
  for (const auto& c : cases) {
    const Rect frame = c.shape->rect();
    // Dividing by 2.0 keeps the half unit of an odd size. The ellipse 61 wide turns about x =
    // 30.5, so it covers 10.5 to 50.5 across and -10.5 to 50.5 down, rounded outwards to 10, -11,
    // 51 and 51.
    c.shape->rotate(c.angle, (frame.left + frame.right) / 2.0, (frame.top + frame.bottom) / 2.0);
    EXPECT_EQ(turned_bounds(*c.shape), c.covered) << c.what;
  }
}

// A rectangle and a line grouped and turned right: the group's frame holds the rectangle as it
// is drawn, turned upright, not the frame it keeps unturned.
TEST(ShapeGeometry, ATurnedGroupsFrameHoldsWhatItsShapesCover) {
  CompositeShape group;
  group.add(std::make_unique<RectShape>(Rect{350, 250, 410, 290}));
  group.add(std::make_unique<LineShape>(std::vector<Point>{{430, 250}, {520, 250}}));
  ASSERT_EQ(group.rect(), (Rect{350, 250, 520, 290}));
  // The rectangle's centre (380, 270) lies 55 left of the pivot and moves to 55 above it, (435,
  // 215). Its frame of 60 by 40 there is 405 to 465 by 195 to 235, but shown upright it covers 415
  // to 455 by 185 to 245. The line becomes x = 455 from 265 to 355, which extends the union down
  // to 355.
  group.rotate(900, 435, 270);
  EXPECT_EQ(group.shapes()[0]->rect(), (Rect{405, 195, 465, 235})) << "the rectangle keeps its frame";
  EXPECT_EQ(group.rect(), (Rect{415, 185, 455, 355}));

  CompositeShape regrouped; // a group made of shapes turned before
  // The copy carries its angle along. Without it the new group would measure the unturned frame.
  regrouped.add(group.shapes()[0]->clone());
  EXPECT_EQ(regrouped.rect(), (Rect{415, 185, 455, 245}));
}

TEST(ShapeGeometry, ABezierRectangleBoundsTheCurveNotItsControlPoints) {
  // One segment from (0,0) to (30,0) with control points 40 below: the curve dips 30 only.
  BezierShape curve({{0, 0}, {0, 40}, {30, 40}, {30, 0}});
  // Halfway along, the two control points weigh 3/8 each, so the curve reaches 0.75 * 40 = 30.
  EXPECT_EQ(curve.rect(), (Rect{0, 0, 30, 30}));
}

TEST(ShapeProperties, NumberedPropertiesReadAndWrite) {
  struct Case {
    PropertyId id;
    PropertyValue value;
  };
  const Case cases[] = {
      {PropertyId::name, std::string("SWG1")},      {PropertyId::caption, std::string("Q1")},
      {PropertyId::type_id, 104},                    {PropertyId::line_width, 3},
      {PropertyId::pen_colour, 0x123456},            {PropertyId::brush_type, 2},
      {PropertyId::fill_colour, 0xFF00FF},           {PropertyId::pattern_colour, 7},
      {PropertyId::font_face, std::string("Arial")}, {PropertyId::font_size, 12},
      {PropertyId::font_weight, 700},                {PropertyId::font_colour, 0x420EFF},
      {PropertyId::protection, 5},                   {PropertyId::lock, 1},
  };
  for (const Case& c : cases) {
    // A new shape for each property, so a value left by an earlier case cannot make a failed write
    // look right.
    EllipseShape shape({0, 0, 10, 10});
    ASSERT_TRUE(shape.set_property(c.id, c.value)) << static_cast<int>(c.id);
    EXPECT_EQ(shape.property(c.id), std::optional<PropertyValue>(c.value)) << static_cast<int>(c.id);
  }
}

TEST(ShapeProperties, AWrongTypeOrAnUnknownNumberIsRefused) {
  TextShape text({0, 0, 10, 10}, "x");
  EXPECT_FALSE(text.set_property(PropertyId::caption, 5));
  EXPECT_FALSE(text.set_property(PropertyId::line_width, std::string("2")));
  // A port's properties are refused by other shapes for writing and reading alike, although the
  // numbers themselves are known.
  EXPECT_FALSE(text.set_property(PropertyId::port_width, 4));
  EXPECT_FALSE(text.property(PropertyId::port_type).has_value());
  // A refused write leaves the old value in place.
  EXPECT_EQ(text.props().caption, "x");
}

TEST(ShapeProperties, APortChangesItsFormAboutItsCentre) {
  PortShape port({50, 50});
  ASSERT_TRUE(port.set_property(PropertyId::port_width, 12));
  ASSERT_TRUE(port.set_property(PropertyId::port_type, 3));
  EXPECT_EQ(port.centre(), (Point{50, 50}));
  EXPECT_EQ(port.property(PropertyId::port_width), std::optional<PropertyValue>(12));
  // The height was never set: 8 is the default size, and changing the width leaves it alone.
  EXPECT_EQ(port.property(PropertyId::port_height), std::optional<PropertyValue>(8));
  EXPECT_EQ(port.port_type(), 3);
  // A negative size is refused, so the port's rectangle cannot turn inside out.
  EXPECT_FALSE(port.set_property(PropertyId::port_height, -1));
}

TEST(ShapeCopy, ACompositeCopyIsDeepAndKeepsPortsAndProperties) {
  CompositeShape group;
  group.add(std::make_unique<TextShape>(Rect{0, 0, 10, 10}, "T"));
  group.add_default_port(0.5, 0.5);
  group.props().name = "G";
  std::unique_ptr<Shape> copy = group.clone();
  // The original is moved after copying. A copy that shared its children or its port would move
  // too and show 100 more on x.
  group.move_by(100, 0);
  EXPECT_EQ(copy->rect(), (Rect{0, 0, 10, 10}));
  EXPECT_EQ(copy->props().name, "G");
  ASSERT_EQ(copy->ports().size(), 1u);
  EXPECT_EQ(copy->ports()[0]->centre(), (Point{5, 5}));
  EXPECT_EQ(copy->children()[0]->props().caption, "T");
}

} // namespace
} // namespace draw
