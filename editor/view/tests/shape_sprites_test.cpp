// The view's picture painted from shape images is the picture painted shape by shape: texts
// beyond their frames, turned frames, wide mitred pens, curves, groups and ports, at several
// scales and fractions of a pixel, from a fresh cache, from a full one, after a move, and past
// the memory bound.

#include "editor/view/shape_sprites.h"

#include "editor/draw/draw_model.h"
#include "editor/draw/shapes.h"
#include "editor/view/drawing_painter.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace pentrix {
namespace {

// Paints one model twice into equal pictures, once shape by shape and once through the sprite
// cache, and counts the pixels that differ. A model is filled with two lots of shapes chosen to
// reach past their frames or to be awkward to cut out as images. Both ways of painting share the
// same picture set-up and transform, so a difference can come only from the cache. The
// parameterized tests repeat this at four scales, with a fresh cache, a used one, moved shapes and
// a small memory bound. A last test turns the view and expects no image to be kept.
std::vector<std::unique_ptr<draw::Shape>> shapes_of_every_kind(std::int32_t x, std::int32_t y) {
  std::vector<std::unique_ptr<draw::Shape>> shapes;
  auto text = std::make_unique<draw::TextShape>(draw::Rect{x, y, x + 20, y + 10}, "A caption far wider than its frame");
  shapes.push_back(std::move(text));
  auto turned = std::make_unique<draw::TextShape>(draw::Rect{x, y + 20, x + 40, y + 30}, "Turned");
  // Angles are in tenths of a degree: 450 turns the text by 45 degrees about the centre of its
  // frame.
  turned->rotate(450, x + 20, y + 25);
  turned->props().font.point_size = 12;
  turned->props().font.weight = 700;
  shapes.push_back(std::move(turned));
  auto ellipse = std::make_unique<draw::EllipseShape>(draw::Rect{x + 50, y, x + 80, y + 20});
  ellipse->props().fill_colour = 0x00FF80;
  shapes.push_back(std::move(ellipse));
  auto box = std::make_unique<draw::RectShape>(draw::Rect{x + 90, y, x + 130, y + 15});
  box->rotate(300, x + 110, y + 7);
  box->props().line_width = 3;
  box->props().pen_style = 1;
  shapes.push_back(std::move(box));
  auto zigzag = std::make_unique<draw::LineShape>(
      std::vector<draw::Point>{{x, y + 60}, {x + 30, y + 40}, {x + 32, y + 70}, {x + 60, y + 45}});
  // With a wide pen, the sharp corner at (x + 32, y + 70) reaches well past the points themselves,
  // so an image sized by the points alone would cut it off.
  zigzag->props().line_width = 6;
  shapes.push_back(std::move(zigzag));
  // The curve swings past both its ends: they lie at y + 60 and y + 50, while it runs from about y
  // + 48 to y + 67.
  shapes.push_back(std::make_unique<draw::BezierShape>(
      std::vector<draw::Point>{{x + 70, y + 60}, {x + 60, y + 20}, {x + 120, y + 100}, {x + 110, y + 50}}));
  auto group = std::make_unique<draw::CompositeShape>();
  group->add(std::make_unique<draw::RectShape>(draw::Rect{x + 130, y + 40, x + 150, y + 60}));
  group->add(std::make_unique<draw::TextShape>(draw::Rect{x + 130, y + 60, x + 150, y + 68}, "G1"));
  // The port sits in the middle of the group's bottom edge, at (x + 140, y + 68), so its mark lies
  // on the border of the frame.
  group->add_default_port(0.5, 1.0);
  shapes.push_back(std::move(group));
  return shapes;
}

// Every kind twice, the second lot a copy elsewhere, and one shape outside the picture.
void fill(draw::DrawModel& model) {
  // The lots are 8 and 120 units apart, which is a whole number of pixels at each tested scale (12
  // and 180 at 1.5), so a copy falls on the same fraction of a pixel as its original.
  for (const draw::Point at : {draw::Point{10, 10}, draw::Point{18, 130}})
    for (auto& shape : shapes_of_every_kind(at.x, at.y))
      model.insert(std::move(shape));
  model.insert(std::make_unique<draw::RectShape>(draw::Rect{5000, 5000, 5010, 5010}));
}

// Size, background, text hint and transform are fixed here for both ways of painting; the callback
// paints in model coordinates.
QImage picture_of(const QTransform& to_device, const std::function<void(QPainter&)>& paint_shapes) {
  QImage picture(640, 560, QImage::Format_RGB32);
  picture.fill(Qt::lightGray);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setTransform(to_device);
  paint_shapes(painter);
  return picture;
}

QImage painted_directly(const draw::DrawModel& model, bool ports, const QTransform& to_device) {
  return picture_of(to_device, [&](QPainter& painter) {
    for (const auto& shape : model.shapes())
      paint_shape(painter, *shape, ports);
  });
}

// The cache gets the same transform that is already set on the painter; the two must agree.
QImage painted_from_sprites(ShapeSprites& sprites, const draw::DrawModel& model, bool ports, const QTransform& to_device) {
  return picture_of(to_device, [&](QPainter& painter) { sprites.paint_shapes(painter, model.shapes(), ports, to_device); });
}

// Pixels of the two pictures that differ by more than the rounding of a text's soft edge
// blended in one step or two.
int pixels_apart(const QImage& a, const QImage& b) {
  const auto near = [](QRgb p, QRgb q) {
    // Allows 2 steps in each colour channel: 100 against 102 counts as equal, 100 against 103 does
    // not.
    return std::abs(qRed(p) - qRed(q)) <= 2 && std::abs(qGreen(p) - qGreen(q)) <= 2 && std::abs(qBlue(p) - qBlue(q)) <= 2;
  };
  int apart = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      apart += near(a.pixel(x, y), b.pixel(x, y)) ? 0 : 1;
  return apart;
}

struct Scale {
  const char* name;
  double factor;
  // Offsets in device pixels, applied after the scaling: with "Double", the model point (10, 10)
  // lands at (30.25, 27.5).
  double dx, dy;
  bool ports;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of Scale.
void PrintTo(const Scale& s, std::ostream* out) {
  *out << s.factor << " at " << s.dx << "," << s.dy << (s.ports ? " with ports" : "");
}

class ShapeSpritesTest : public ::testing::TestWithParam<Scale> {
protected:
  ShapeSpritesTest() { zov::gui::testing::test_app(); }
  QTransform to_device() const {
    const Scale s = GetParam();
    return QTransform::fromTranslate(s.dx, s.dy).scale(s.factor, s.factor);
  }
  draw::DrawModel model;
};

TEST_P(ShapeSpritesTest, PaintsWhatEachShapePaintedItselfWouldFreshCachedAndMoved) {
  fill(model);
  const bool ports = GetParam().ports;
  ShapeSprites sprites;
  const QImage fresh = painted_from_sprites(sprites, model, ports, to_device());
  EXPECT_EQ(pixels_apart(fresh, painted_directly(model, ports, to_device())), 0);
  const std::size_t made = sprites.count();
  EXPECT_GT(made, 0u);
  // The model holds 15 shapes, two lots of 7 and the one outside. One image for each visible shape
  // would make 14, so the count must stay below that.
  EXPECT_LT(made, model.shapes().size() - 1) << "copies share their images; the shape outside has none";

  EXPECT_EQ(pixels_apart(painted_from_sprites(sprites, model, ports, to_device()), fresh), 0);
  EXPECT_EQ(sprites.count(), made);

  std::vector<draw::ShapeId> all;
  for (const auto& shape : model.shapes())
    all.push_back(shape->id());
  // At scale 1.5 the move is 10.5 by 4.5 pixels, so the shapes land on other fractions of a pixel
  // than those already cached.
  ASSERT_TRUE(model.move(all, 7, 3));
  EXPECT_EQ(pixels_apart(painted_from_sprites(sprites, model, ports, to_device()),
                         painted_directly(model, ports, to_device())),
            0);
}

TEST_P(ShapeSpritesTest, PastItsMemoryTheRestIsPaintedDirectly) {
  fill(model);
  const bool ports = GetParam().ports;
  // A bound of 20,000 bytes, checked after both paintings; the second must neither exceed it nor
  // change the picture.
  ShapeSprites sprites(20'000);
  const QImage first = painted_from_sprites(sprites, model, ports, to_device());
  EXPECT_EQ(pixels_apart(first, painted_directly(model, ports, to_device())), 0);
  EXPECT_LE(sprites.bytes(), 20'000u);
  EXPECT_EQ(pixels_apart(painted_from_sprites(sprites, model, ports, to_device()), first), 0);
  EXPECT_LE(sprites.bytes(), 20'000u);
}

INSTANTIATE_TEST_SUITE_P(Scales, ShapeSpritesTest,
                         ::testing::Values(Scale{"Whole", 1.0, 0, 0, false}, Scale{"Double", 2.0, 10.25, 7.5, true},
                                           Scale{"OneAndAHalf", 1.5, 3.5, 0.75, false},
                                           Scale{"FourfoldScrolled", 4.0, -40, -30, true}),
                         [](const ::testing::TestParamInfo<Scale>& info) { return std::string(info.param.name); });

TEST(ShapeSpritesView, ATurnedViewPaintsDirectly) {
  zov::gui::testing::test_app();
  draw::DrawModel model;
  fill(model);
  // Turning swings the lower shapes to the left, so the shift by 300 keeps them in the picture:
  // (18, 190) lands near x = 141 instead of -159.
  const QTransform turned = QTransform::fromTranslate(300, 0).rotate(30).scale(2, 2);
  ShapeSprites sprites;
  EXPECT_EQ(pixels_apart(painted_from_sprites(sprites, model, false, turned), painted_directly(model, false, turned)), 0);
  EXPECT_EQ(sprites.count(), 0u);
}

} // namespace
} // namespace pentrix
