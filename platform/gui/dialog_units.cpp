#include "platform/gui/dialog_units.h"

#include <QFontMetrics>
#include <QString>

namespace zov::gui {

QRect dialog_units_to_pixels(const QFont& font, const QRect& units) {
  const QFontMetrics metrics(font);
  const double across =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0 / 4.0;
  const double down = metrics.height() / 8.0;
  return QRect(int(units.x() * across + 0.5), int(units.y() * down + 0.5), int(units.width() * across + 0.5),
               int(units.height() * down + 0.5));
}

} // namespace zov::gui
