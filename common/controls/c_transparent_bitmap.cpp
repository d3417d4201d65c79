/*
 * Paints a picture with one colour left out. Draw loads the picture afresh on each call and hands
 * it to draw_transparent, which clears the matching pixels in a copy; a picture that fails to load
 * draws nothing.
 */
#include "common/controls/c_transparent_bitmap.h"

#include "platform/gui/qt_convert.h"
#include "platform/gui/svg_picture.h"

#include <QPainter>

namespace zov::controls {

void draw_transparent(QPainter& painter, const QImage& image, zov::gui::ColorRef transparent, int x, int y) {
  if (image.isNull())
    return;
  // The pixels of the transparent colour become fully transparent ones.
  QImage picture = image.convertToFormat(QImage::Format_ARGB32);
  // Alpha is masked off on both sides, so 0xFFFF00FF matches the key 0x00FF00FF. The match is
  // exact: a shade one step away stays visible.
  const QRgb key = zov::gui::to_qcolor(transparent).rgb() & RGB_MASK;
  for (int row = 0; row < picture.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int column = 0; column < picture.width(); ++column)
      if ((line[column] & RGB_MASK) == key)
        line[column] = 0;
  }
  painter.drawImage(x, y, picture);
}

QImage CTransparentBitmap::image() const {
  if (!m_picture.endsWith(".svg", Qt::CaseInsensitive))
    return QImage(m_picture);
  const QPixmap picture = zov::draw_svg(m_picture);
  return picture.isNull() ? QImage() : picture.toImage().convertToFormat(QImage::Format_RGB32);
}

void CTransparentBitmap::Draw(QPainter& painter, int x, int y) const {
  draw_transparent(painter, image(), m_transparent, x, y);
}

} // namespace zov::controls
