#pragma once
// Dotted and dashed outlines of rectangles (the frames of a selection, the outlines of shapes
// being dragged) drawn pixel by pixel into a transparent layer over the view: a pen of Qt's
// takes microseconds for each frame, which a selection of thousands of shapes cannot afford.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>

class QPainter;

namespace pentrix {

class FrameLayer {
public:
  // The pattern along an outline: pixels drawn, then pixels left out.
  struct Dashes {
    int on = 1;
    int off = 1;
  };

  // Starts a layer of pixels, every one transparent, at a device pixel ratio.
  void begin(QSize pixels, qreal ratio);
  // An outline around frame (pixels, both edges included) of a thickness, drawn inwards.
  void add(const QRect& frame, QRgb colour, int thickness, Dashes dashes);
  // Paints what was added with painter, whose transform is reset for it.
  void paint(QPainter& painter) const;

private:
  void run(int x, int y, int dx, int dy, int length, QRgb colour, Dashes dashes);

  QImage m_layer;
  QRect m_used; // the part outlines were added to
};

} // namespace pentrix
