// zov_svgrender <picture.svg> <picture.png|picture.argb> [<side>]: the SVG drawn at the size it
// declares, or in a square of <side> pixels (1 to 1024), on a transparent ground, saved as
// PNG, or as plain pixels that a program takes without any image reader
// (platform/gui/raw_image.h). Draws as the programs draw at run time (zov::draw_svg). Runs on
// Qt's offscreen platform; texts take the fonts of the machine that builds.

#include "platform/gui/raw_image.h"
#include "platform/gui/svg_picture.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int side = argc == 4 ? std::atoi(argv[3]) : 0;
  if ((argc != 3 && argc != 4) || (argc == 4 && (side < 1 || side > 1024))) {
    std::fprintf(stderr, "usage: zov_svgrender <picture.svg> <picture.png|picture.argb> [<side> 1..1024]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage image = zov::draw_svg(QString::fromLocal8Bit(argv[1]), side ? QSize(side, side) : QSize())
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    std::fprintf(stderr, "zov_svgrender: %s is no SVG picture with a size\n", argv[1]);
    return 1;
  }
  const QString target = QString::fromLocal8Bit(argv[2]);
  bool written = false;
  if (target.endsWith(QLatin1String(".argb"))) {
    QFile file(target);
    const QByteArray bytes = zov::gui::raw_image_bytes(image);
    written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  } else {
    written = image.save(target, "PNG");
  }
  if (!written) {
    std::fprintf(stderr, "zov_svgrender: %s cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
