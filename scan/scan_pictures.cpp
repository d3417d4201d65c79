/*
 * Renders the scan's SVG artwork into pixmaps of fixed sizes through one helper that adds the
 * resource prefix. Slot pictures go from bitmap number to file name to pixmap and are drawn anew
 * on each call, while the animation frames are cut from one wide strip and kept.
 */
#include "scan/scan_pictures.h"

#include "scan/slot_states.h"

#include "platform/gui/svg_picture.h"

namespace scan_pictures {
namespace {

QPixmap draw(const QString& file, QSize size, const QRectF& source = {}) {
  return zov::draw_svg(QStringLiteral(":/scan_artwork/") + file, size, source);
}

QString slot_file(int bitmap) {
  switch (bitmap) {
  case slot_bitmap::Empty: return QStringLiteral("slot_empty.svg");
  case slot_bitmap::Present: return QStringLiteral("slot_present.svg");
  case slot_bitmap::Connected: return QStringLiteral("slot_connected.svg");
  case slot_bitmap::UnknownVersion: return QStringLiteral("slot_unknown.svg");
  case slot_bitmap::ChosenToConnect: return QStringLiteral("slot_chosen_connect.svg");
  case slot_bitmap::ChosenAsCanNumber: return QStringLiteral("slot_chosen_can.svg");
  // An empty name makes slot_picture return an empty pixmap without trying to draw.
  default: return {};
  }
}

} // namespace

QPixmap slot_picture(int bitmap) {
  const QString file = slot_file(bitmap);
  return file.isEmpty() ? QPixmap() : draw(file, SlotSize);
}

QPixmap icon(const QString& file) {
  return draw(file, IconSize);
}

QPixmap developer_picture() {
  return draw(QStringLiteral("bus_picture.svg"), DeveloperPictureSize);
}

const std::vector<QPixmap>& animation_frames() {
  // Filled on the first call, not at load, since a QPixmap needs the GUI application to exist.
  // Frame 3 is the part of the strip from x 48 to 64.
  static const std::vector<QPixmap> frames = [] {
    std::vector<QPixmap> drawn;
    for (int frame = 0; frame < AnimationFrames; ++frame)
      drawn.push_back(draw(QStringLiteral("scan_animation.svg"), IconSize,
                           QRectF(frame * IconSize.width(), 0, IconSize.width(), IconSize.height())));
    return drawn;
  }();
  return frames;
}

} // namespace scan_pictures
