// Outlines drawn into the frame layer: both edges of a frame included, the pattern counted from
// the frame's corner along each side, thickness inwards, frames past the layer's edge cut
// without harm, and a new layer clear of the last one's frames.

#include "editor/view/frame_layer.h"

#include "platform/gui/tests/gui_test_app.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace pentrix {
namespace {

constexpr QRgb green = 0xFF00FF00;

// The layer painted over white, as rows of '#' (the outline's colour) and '.' (white).
std::vector<std::string> rows_of(const FrameLayer& layer, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  layer.paint(painter);
  painter.end();
  std::vector<std::string> rows;
  for (int y = 0; y < size.height(); ++y) {
    std::string row;
    for (int x = 0; x < size.width(); ++x)
      row += picture.pixel(x, y) == green ? '#' : picture.pixel(x, y) == 0xFFFFFFFF ? '.' : '?';
    rows.push_back(row);
  }
  return rows;
}

TEST(FrameLayer, OutlinesFollowTheirPatternFromEachCornerAndStayInside) {
  zov::gui::testing::test_app();
  struct Case {
    const char* what;
    QRect frame;
    int thickness;
    FrameLayer::Dashes dashes;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"solid", QRect(QPoint(1, 1), QPoint(5, 4)), 1, {1, 0},
       {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
      {"dotted", QRect(QPoint(0, 0), QPoint(6, 4)), 1, {1, 2},
       {"#..#..#.", "........", "........", "#.....#.", "#..#..#.", "........"}},
      {"two thick", QRect(QPoint(1, 0), QPoint(6, 5)), 2, {1, 0},
       {".######.", ".######.", ".##..##.", ".##..##.", ".######.", ".######."}},
      {"past the edges", QRect(QPoint(-3, -2), QPoint(10, 3)), 1, {1, 0},
       {"........", "........", "........", "########", "........", "........"}},
  };
  for (const Case& c : cases) {
    FrameLayer layer;
    layer.begin(QSize(8, 6), 1.0);
    layer.add(QRect(QPoint(2, 2), QPoint(3, 3)), green, 1, {1, 0}); // gone with the next begin
    layer.begin(QSize(8, 6), 1.0);
    layer.add(c.frame, green, c.thickness, c.dashes);
    EXPECT_EQ(rows_of(layer, QSize(8, 6)), c.rows) << c.what;
  }
}

TEST(FrameLayer, FramesWhollyOutsideOrEmptyPatternsDrawNothing) {
  zov::gui::testing::test_app();
  FrameLayer layer;
  layer.begin(QSize(8, 6), 1.0);
  layer.add(QRect(100, 100, 20, 20), green, 1, {1, 1});
  layer.add(QRect(-40, -40, 10, 10), green, 3, {1, 1});
  layer.add(QRect(1, 1, 4, 4), green, 1, {0, 3});
  EXPECT_EQ(rows_of(layer, QSize(8, 6)), std::vector<std::string>(6, "........"));
}

} // namespace
} // namespace pentrix
