/*
 * Writes dash patterns straight into the pixels of a transparent image, which then goes over the
 * picture in one draw call. The order is begin, then add once per outline, then paint. They share
 * m_used: add grows it, paint draws that part alone, and the next begin has only that part to
 * clear.
 */
#include "editor/view/frame_layer.h"

#include <QPainter>

#include <algorithm>

namespace pentrix {

void FrameLayer::begin(QSize pixels, qreal ratio) {
  // A layer of unchanged size keeps its memory and has just the m_used rectangle zeroed, at 4
  // bytes a pixel.
  if (m_layer.size() != pixels) {
    m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_layer.fill(Qt::transparent);
  } else if (!m_used.isEmpty()) {
    const int width = m_used.width() * 4;
    for (int y = m_used.top(); y <= m_used.bottom(); ++y)
      std::fill_n(m_layer.scanLine(y) + m_used.left() * 4, width, 0);
  }
  m_layer.setDevicePixelRatio(ratio);
  m_used = {};
}

void FrameLayer::add(const QRect& frame, QRgb colour, int thickness, Dashes dashes) {
  const QRect inside = frame.intersected(m_layer.rect().adjusted(-thickness, -thickness, thickness, thickness));
  // These limits give run a period of at least 1, which its modulo needs.
  if (inside.isEmpty() || dashes.on < 1 || dashes.off < 0)
    return;
  const QRgb pixel = qPremultiply(colour);
  const int width = frame.width(), height = frame.height();
  for (int t = 0; t < std::max(1, thickness); ++t) {
    run(frame.left(), frame.top() + t, 1, 0, width, pixel, dashes);
    run(frame.left(), frame.bottom() - t, 1, 0, width, pixel, dashes);
    run(frame.left() + t, frame.top(), 0, 1, height, pixel, dashes);
    run(frame.right() - t, frame.top(), 0, 1, height, pixel, dashes);
  }
  m_used = m_used.united(frame.intersected(m_layer.rect()));
}

// length pixels from (x, y) in steps of (dx, dy), those of the pattern's on parts set.
void FrameLayer::run(int x, int y, int dx, int dy, int length, QRgb colour, Dashes dashes) {
  const int period = dashes.on + dashes.off;
  const int width = m_layer.width(), height = m_layer.height();
  // Steps before the layer and past it are skipped, not walked.
  int first = 0, last = length - 1;
  if (dx != 0) {
    if (y < 0 || y >= height)
      return;
    first = std::max(first, -x);
    last = std::min(last, width - 1 - x);
  } else {
    if (x < 0 || x >= width)
      return;
    first = std::max(first, -y);
    last = std::min(last, height - 1 - y);
  }
  if (first > last)
    return;
  const qsizetype line = m_layer.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  const qsizetype step = dx + dy * line;
  QRgb* pixel = reinterpret_cast<QRgb*>(m_layer.bits()) + (y * line + x + first * step);
  // Clipping does not shift the pattern: with on 2, off 1 and x = -4, first is 4 and phase 1, so
  // column 0 is set and column 1 left out.
  for (int i = first, phase = first % period; i <= last; ++i, pixel += step) {
    if (phase < dashes.on)
      *pixel = colour;
    phase = phase + 1 == period ? 0 : phase + 1;
  }
}

void FrameLayer::paint(QPainter& painter) const {
  if (m_used.isEmpty())
    return;
  const qreal ratio = m_layer.devicePixelRatio();
  painter.save();
  painter.resetTransform();
  // The source counts image pixels, the target logical units: a left edge of 30 at ratio 1.5 lands
  // at 20.
  painter.drawImage(QPointF(m_used.left() / ratio, m_used.top() / ratio), m_layer, m_used);
  painter.restore();
}

} // namespace pentrix
