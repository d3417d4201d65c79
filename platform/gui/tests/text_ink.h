#pragma once
// Whether a row of a list shows its text whole: the pixel rows of ink the row shows against those
// of the same text drawn with room all around. A row too low for the marks of capitals (the dots
// of Ö), or a grid line drawn over them, shows fewer.

#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <utility>

namespace zov::gui::testing {

// Which pixels count as ink.
enum class Ink {
  dark, // the dark core of the letters
  any,  // every pixel the letters touch, their faint edges too, but a grey grid line's
};

inline bool is_ink(const QColor& pixel, Ink ink) {
  if (ink == Ink::dark)
    return pixel.lightness() < 128;
  const bool grid_grey = pixel.red() == pixel.green() && pixel.green() == pixel.blue() && pixel.red() == 192;
  return pixel.lightness() < 232 && !grid_grey;
}

// The pixel rows of image that carry ink.
inline int ink_rows(const QImage& image, Ink ink = Ink::dark) {
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) {
    bool found = false;
    for (int x = 0; x < image.width() && !found; ++x)
      found = is_ink(image.pixelColor(x, y), ink);
    rows += found ? 1 : 0;
  }
  return rows;
}

// The pixel rows of ink of text drawn in font with room all around.
inline int whole_ink_rows(const QFont& font, const QString& text, Ink ink = Ink::dark) {
  const QFontMetrics metrics(font);
  QImage whole(metrics.horizontalAdvance(text) + 8, 4 * metrics.height(), QImage::Format_ARGB32);
  whole.fill(Qt::white);
  QPainter painter(&whole);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(4, 2 * metrics.height()), text);
  painter.end();
  return ink_rows(whole, ink);
}

// The pixel rows of ink view shows in place (the row's part of its viewport, a pixel in from the
// sides, where a frame or a grid line stands), and those of text drawn whole in the view's font.
inline std::pair<int, int> shown_and_whole_ink(QAbstractItemView& view, const QRect& place, const QString& text,
                                               Ink ink = Ink::dark) {
  const QImage shown = view.viewport()->grab(place.adjusted(1, 0, -1, 0)).toImage();
  return {ink_rows(shown, ink), whole_ink_rows(view.font(), text, ink)};
}

} // namespace zov::gui::testing
