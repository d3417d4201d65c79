/*
 * Checks the shading of the round button from the formula up to the drawn pixels: light_weight
 * turns an angle into a share of light, ring_colour uses such a share to mix two colours, and a
 * grabbed button must show the result inside a circular mask.
 */
#include "scan/c_shaded_round_button.h"

#include "platform/gui/tests/gui_test_app.h"

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979;

TEST(ShadedRoundButton, TheLightComesFromTheTopLeft) {
  struct row {
    double angle; // atan2 of the pixel's offset, y downwards
    double weight;
  };
  // The weights fit (1 + cos(angle + 3π/4)) / 2: at angle π that is (1 + 0.707) / 2 = 0.854.
  for (const row& r : {row{-3 * pi / 4, 1.0}, row{pi / 4, 0.0}, row{-pi / 4, 0.5}, row{3 * pi / 4, 0.5},
                       row{pi, 0.854}, row{-pi / 2, 0.854}, row{0.0, 0.146}})
    EXPECT_NEAR(c_shaded_round_button::light_weight(r.angle), r.weight, 0.01) << r.angle;
}

TEST(ShadedRoundButton, RingPixelsMixTheBlueOfBrightAndDark) {
  const QColor bright(255, 255, 200);
  const QColor dark(10, 10, 40);
  // Red and green stay 0 whatever the inputs; at weight 0.5 blue is (200 + 40) / 2 = 120.
  EXPECT_EQ(c_shaded_round_button::ring_colour(-3 * pi / 4, bright, dark), QColor(0, 0, 200));
  EXPECT_EQ(c_shaded_round_button::ring_colour(pi / 4, bright, dark), QColor(0, 0, 40));
  EXPECT_EQ(c_shaded_round_button::ring_colour(-pi / 4, bright, dark), QColor(0, 0, 120));
}

TEST(ShadedRoundButton, IsRoundAndDrawsItsRingsShaded) {
  zov::gui::testing::test_app();
  c_shaded_round_button button(QStringLiteral("|"));
  // The shorter side, 17, sets the circle, hence the centre (8, 8); x = 19 lies in the widget but
  // outside the circle.
  button.resize(21, 17);
  QPalette colours = button.palette();
  colours.setColor(QPalette::Light, QColor(255, 255, 255));
  colours.setColor(QPalette::Shadow, QColor(0, 0, 0));
  button.setPalette(colours);
  const QImage image = button.grab().toImage();
  // The outer ring at radius 7 around (8, 8): bright towards the top left, dark at the bottom right.
  const QColor top_left = image.pixelColor(8 - 5, 8 - 5);
  const QColor bottom_right = image.pixelColor(8 + 5, 8 + 5);
  EXPECT_EQ(top_left.red(), 0);
  EXPECT_GT(top_left.blue(), 200);
  EXPECT_LT(bottom_right.blue(), 60);
  // Only the circle is the button.
  EXPECT_TRUE(button.mask().contains(QPoint(8, 8)));
  EXPECT_FALSE(button.mask().contains(QPoint(0, 0)));
  EXPECT_FALSE(button.mask().contains(QPoint(19, 8)));
}

} // namespace
