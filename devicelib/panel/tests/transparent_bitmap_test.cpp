// The library's transparent picture painter: the pixels of the transparent colour leave what
// lies under them, the others are drawn.
#include "devicelib/panel/c_transparent_bitmap.h"

#include "devicelib/panel/tests/panel_test_support.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace devicelib {
namespace {

// qRgb sets alpha to 255, and pixel() gives the same alpha for a Format_RGB32 image, so the values
// can be compared directly.
const QRgb magenta = qRgb(255, 0, 255);
const QRgb blue = qRgb(0, 0, 255);
const QRgb under = qRgb(0, 128, 0);

// A 3 x 2 picture: magenta, blue, magenta over blue, magenta, blue.
const char* const svg_picture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="2" shape-rendering="crispEdges">
<rect x="0" y="0" width="3" height="2" fill="#ff00ff"/>
<rect x="1" y="0" width="1" height="1" fill="#0000ff"/>
<rect x="0" y="1" width="1" height="1" fill="#0000ff"/>
<rect x="2" y="1" width="1" height="1" fill="#0000ff"/>
</svg>)";

// The 3 x 2 picture is drawn at (2, 1) and covers x 2 to 4 and y 1 to 2 of the 6 x 4 target, which
// leaves untouched pixels on all four sides to check.
QImage drawn_over_green(const QString& path) {
  QImage target(6, 4, QImage::Format_RGB32);
  target.fill(under);
  QPainter painter(&target);
  CTransparentBitmap(path, QColor(255, 0, 255)).Draw(painter, 2, 1);
  return target;
}

TEST(TransparentBitmap, LeavesTheDestinationOfItsTransparentPixels) {
  testing::use_panel_texts(testing::Language::english);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString svg = folder.filePath("picture.svg");
  {
    // The block ends the file object's life, which closes the file and writes out its buffer
    // before the picture is read.
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg_picture);
  }
  const QString png = folder.filePath("picture.png");
  {
    // Without an alpha channel, only the colour can mark a pixel as transparent. PNG is lossless,
    // so magenta comes back exactly.
    QImage raster(3, 2, QImage::Format_RGB32);
    const QRgb pixels[2][3] = {{magenta, blue, magenta}, {blue, magenta, blue}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        raster.setPixel(x, y, pixels[y][x]);
    ASSERT_TRUE(raster.save(png));
  }
  // Both files show the same pattern, so the vector and the raster picture must give the same
  // result.
  for (const QString& path : {svg, png}) {
    const QImage target = drawn_over_green(path);
    // The picture's own pattern with the green ground wherever it has magenta.
    const QRgb expected[2][3] = {{under, blue, under}, {blue, under, blue}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(target.pixel(2 + x, 1 + y), expected[y][x]) << path.toStdString() << " " << x << "," << y;
    for (int x = 0; x < 6; ++x) // nothing beside the picture
      EXPECT_EQ(target.pixel(x, 0), under) << path.toStdString() << " " << x;
    EXPECT_EQ(target.pixel(1, 1), under) << path.toStdString();
  }
}

TEST(TransparentBitmap, AnUnreadablePictureDrawsNothing) {
  testing::use_panel_texts(testing::Language::english);
  QTemporaryDir folder;
  // The folder is new and empty, so the path names no file; each pixel must keep its green.
  const QImage target = drawn_over_green(folder.filePath("missing.svg"));
  for (int y = 0; y < target.height(); ++y)
    for (int x = 0; x < target.width(); ++x)
      EXPECT_EQ(target.pixel(x, y), under);
}

TEST(TransparentBitmap, DrawsTheLibrarysOwnPictures) {
  testing::use_panel_texts(testing::Language::english);
  // Larger than the picture, so that a point past its right and bottom edges can be read as well.
  QImage target(700, 500, QImage::Format_RGB32);
  target.fill(under);
  {
    QPainter painter(&target);
    CTransparentBitmap(":/pentrix_kuv2_artwork/qvd_panel.svg", QColor(255, 0, 255)).Draw(painter, 0, 0);
  }
  EXPECT_EQ(target.pixel(2, 2), QColor("#9a9a9a").rgb());
  EXPECT_EQ(target.pixel(690, 490), under); // beyond its size
}

} // namespace
} // namespace devicelib
