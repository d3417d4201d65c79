// The semicircle's seven points, its creation (small rectangles built at 100 x 100 and scaled
// down, then the turn by -45 degrees), its port and copies; the circle tool's turned ellipse.

#include "editor/model/c_plonder_circe_shape.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pentrix {
namespace {

using draw::Point;
using draw::Rect;

TEST(SemicirclePoints, SetArcPointsInTheHundredSquare) {
  CPlonderCirceShape shape;
  shape.SetArcPoints({0, 0, 100, 100});
  // Coordinates truncated toward zero: 104.88 gives 104 and -4.88 gives -4.
  const std::vector<Point> expected{{85, 85}, {104, 65}, {104, 34}, {85, 14}, {65, -4}, {34, -4}, {14, 14}};
  EXPECT_EQ(shape.points(), expected);
}

TEST(SemicirclePoints, TheCurveIsHalfTheInscribedCircle) {
  CPlonderCirceShape shape;
  shape.SetArcPoints({0, 0, 100, 100});
  shape.rotate(-450, 50, 50);
  // Turned by -45 degrees the half circle spans the upper half: radius 50 about (50, 50).
  const Rect r = shape.rect();
  EXPECT_NEAR(r.left, 0, 1);
  EXPECT_NEAR(r.right, 100, 1);
  EXPECT_NEAR(r.top, 0, 1);
  EXPECT_NEAR(r.bottom, 50, 1);
}

// The points of a shape built directly in rect and turned as creation turns it.
std::vector<Point> built_directly(const Rect& rect) {
  CPlonderCirceShape shape;
  shape.SetArcPoints(rect);
  shape.rotate(-450, rect.left + rect.width() / 2.0, rect.top + rect.width() / 2.0);
  return shape.points();
}

TEST(SemicircleCreate, ASmallRectangleIsBuiltLargeAndScaledDown) {
  const Rect rect{0, 0, 30, 30};
  CPlonderCirceShape shape;
  shape.Create(rect, "Arc1");
  const std::vector<Point> direct = built_directly(rect);
  ASSERT_EQ(shape.points().size(), direct.size());
  for (std::size_t i = 0; i < direct.size(); ++i) {
    EXPECT_LE(std::abs(shape.points()[i].x - direct[i].x), 2) << i;
    EXPECT_LE(std::abs(shape.points()[i].y - direct[i].y), 2) << i;
  }
  // Not the hundred-square's points: they were scaled by 0.3.
  EXPECT_LT(shape.rect().width(), 40);
  EXPECT_EQ(shape.angle(), -450);
  EXPECT_EQ(shape.props().caption, "Arc1");
}

TEST(SemicircleCreate, FortySquareIsUsedDirectly) {
  const Rect rect{10, 20, 50, 60};
  CPlonderCirceShape shape;
  shape.Create(rect, "Arc1");
  EXPECT_EQ(shape.points(), built_directly(rect));
}

TEST(SemicircleCreate, ThePortLiesInTheCentreOfTheRectangle) {
  for (const Rect& rect : {Rect{0, 0, 30, 30}, Rect{10, 20, 50, 60}, Rect{5, 5, 105, 105}}) {
    CPlonderCirceShape shape;
    shape.Create(rect, "");
    ASSERT_EQ(shape.ports().size(), 1u);
    EXPECT_EQ(shape.ports()[0]->centre(), (Point{rect.left + rect.width() / 2, rect.top + rect.height() / 2}));
  }
}

TEST(SemicircleCreate, DefaultsAndCopies) {
  CPlonderCirceShape shape;
  EXPECT_EQ(shape.props().type_id, semicircle_type);
  EXPECT_EQ(shape.props().fill_colour, 0xFFFFFFu);
  shape.Create({0, 0, 40, 40}, "Arc7");
  shape.props().line_width = 2;
  std::unique_ptr<draw::Shape> copy = shape.clone();
  EXPECT_EQ(copy->class_name(), "CPlonderCirceShape");
  EXPECT_EQ(static_cast<CPlonderCirceShape&>(*copy).points(), shape.points());
  EXPECT_EQ(copy->props(), shape.props());
  ASSERT_EQ(copy->ports().size(), 1u);
  EXPECT_EQ(copy->ports()[0]->centre(), shape.ports()[0]->centre());
}

TEST(RotatedEllipse, TheCircleToolTurnsItsEllipse) {
  auto circle = create_rotated_ellipse({10, 10, 30, 30}, "Circle1");
  EXPECT_EQ(circle->rect(), (Rect{10, 10, 30, 30})); // a circle turned about its centre stays
  EXPECT_EQ(circle->angle(), -450);
  EXPECT_EQ(circle->props().caption, "Circle1");
}

} // namespace
} // namespace pentrix
