/*
 * Loads the file, settles the size, then renders; failures return a null pixmap before painting.
 */
#include "platform/gui/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace zov {

QPixmap draw_svg(const QString& file, QSize size, const QRectF& source) {
  QSvgRenderer renderer(file);
  if (!renderer.isValid())
    return {};
  if (size.isEmpty())
    size = renderer.defaultSize();
  if (size.isEmpty())
    return {};
  // Set after the size is settled, which therefore comes from the whole file.
  if (!source.isEmpty())
    renderer.setViewBox(source);
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

} // namespace zov
