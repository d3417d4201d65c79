/*
 * Draws a picture with one colour left out, reading it afresh from its file at each Draw.
 */
#include "editor/dialogs/c_transparent_bitmap.h"

#include "platform/gui/qt_convert.h"
#include "platform/gui/svg_picture.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace pentrix {

// Only pixels that match the colour exactly become transparent; near shades stay visible.
void draw_transparent(QPainter& painter, const QImage& image, zov::gui::ColorRef transparent, int x, int y) {
  if (image.isNull())
    return;
  QPixmap picture = QPixmap::fromImage(image);
  picture.setMask(QBitmap::fromImage(
      image.createMaskFromColor(zov::gui::to_qcolor(transparent).rgb(), Qt::MaskInColor)));
  painter.drawPixmap(x, y, picture);
}

// A picture that cannot be loaded gives a null image, for which draw_transparent paints nothing.
QImage CTransparentBitmap::image() const {
  if (!m_picture.endsWith(".svg", Qt::CaseInsensitive))
    return QImage(m_picture);
  const QSize size = QSvgRenderer(m_picture).defaultSize();
  if (size.isEmpty())
    return {};
  // RGB32 pixels are fully opaque, as is the mask colour they are compared with.
  return zov::draw_svg(m_picture, size).toImage().convertToFormat(QImage::Format_RGB32);
}

void CTransparentBitmap::Draw(QPainter& painter, int x, int y) const {
  draw_transparent(painter, image(), m_transparent, x, y);
}

} // namespace pentrix
