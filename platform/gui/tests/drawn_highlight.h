#pragma once
// Whether a view draws an item highlighted, read from the pixels the view paints now: the
// share of the item's rectangle painted in the view's active highlight colour.

#include <QAbstractItemView>
#include <QImage>
#include <QPixmap>

#include <cstdlib>

namespace zov::gui::testing {

inline double highlighted_share(QAbstractItemView& view, const QModelIndex& item) {
  const QRect rect = view.visualRect(item).intersected(view.viewport()->rect());
  if (rect.isEmpty())
    return 0;
  const QImage pixels = view.viewport()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
  const QColor highlight = view.palette().color(QPalette::Active, QPalette::Highlight);
  const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
  int painted = 0;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) {
      const QColor pixel = pixels.pixelColor(x, y);
      painted += near(pixel.red(), highlight.red()) && near(pixel.green(), highlight.green()) &&
                 near(pixel.blue(), highlight.blue());
    }
  return double(painted) / (pixels.width() * pixels.height());
}

// Highlighted: most of the item is in the highlight colour (its text and picture cover the rest).
inline bool drawn_highlighted(QAbstractItemView& view, const QModelIndex& item) {
  return highlighted_share(view, item) > 0.4;
}

} // namespace zov::gui::testing
