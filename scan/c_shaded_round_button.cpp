/*
 * Draws a round push button pixel by pixel. A resize fixes the centre and radius, which hit
 * testing and painting both read, so there is no circle to work on before the first resize.
 * Painting works inwards from that radius: a focus line, two shaded rings, then the text clipped
 * to what is left. The shade of a ring pixel follows its angle, and pressing swaps the bright and
 * dark ends.
 */
#include "scan/c_shaded_round_button.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>

namespace {

constexpr int DefaultSide = 17;

} // namespace

c_shaded_round_button::c_shaded_round_button(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFocusPolicy(Qt::StrongFocus);
}

QSize c_shaded_round_button::sizeHint() const {
  return {DefaultSide, DefaultSide};
}

// The phase puts the peak at angle -2.356, where d is 0 and the weight 1; at 0.785, the opposite
// side, d is -3.141 and the weight about 0.
double c_shaded_round_button::light_weight(double angle) {
  double d = -2.356 - angle; // the light comes from the top left
  if (d < -3.1415)
    d += 6.293;
  if (d > 3.1415)
    d = 6.293 - d;
  return (std::cos(d) + 1.0) * 0.5;
}

QColor c_shaded_round_button::ring_colour(double angle, QColor bright, QColor dark) {
  const double w = light_weight(angle);
  return QColor(0, 0, int(std::lround(w * bright.blue() + (1.0 - w) * dark.blue())));
}

void c_shaded_round_button::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  const int side = std::min(width(), height());
  // A side of 17 gives centre (8, 8) and radius 7, so the circle reaches from pixel 1 to pixel 15.
  m_centre = QPoint(side / 2, side / 2);
  m_radius = side / 2 - 1;
  setMask(QRegion(0, 0, side, side, QRegion::Ellipse));
}

bool c_shaded_round_button::hitButton(const QPoint& position) const {
  const QPoint offset = position - m_centre;
  return offset.x() * offset.x() + offset.y() * offset.y() <= m_radius * m_radius;
}

void c_shaded_round_button::draw_circle(QPainter& painter, int radius, QColor colour, Qt::PenStyle style) const {
  painter.setPen(QPen(colour, 1, style));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(m_centre, radius, radius);
}

void c_shaded_round_button::draw_shaded_circle(QPainter& painter, int radius, QColor bright, QColor dark) const {
  const auto plot = [&](int dx, int dy) {
    painter.setPen(ring_colour(std::atan2(double(dy), double(dx)), bright, dark));
    painter.drawPoint(m_centre + QPoint(dx, dy));
  };
  int x = radius;
  int y = 0;
  // The sign of error decides whether x moves inwards at the next step. Radius 7 starts with -6
  // and visits (7, 0), (7, 1), (7, 2), (6, 3), (6, 4) and (5, 5).
  int error = 1 - radius;
  while (x >= y) {
    for (const auto& [a, b] : {std::pair{x, y}, std::pair{y, x}}) {
      plot(a, b);
      plot(-a, b);
      plot(a, -b);
      plot(-a, -b);
    }
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

void c_shaded_round_button::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.color(QPalette::Button));
  int radius = m_radius;
  if (hasFocus()) {
    draw_circle(painter, radius, Qt::black);
    --radius;
  }
  const QColor highlight = colours.color(QPalette::Light);
  const QColor dark_shadow = colours.color(QPalette::Shadow);
  const QColor light = colours.color(QPalette::Midlight);
  const QColor shadow = colours.color(QPalette::Dark);
  if (isDown()) {
    draw_shaded_circle(painter, radius--, dark_shadow, highlight);
    draw_shaded_circle(painter, radius--, shadow, light);
  } else {
    draw_shaded_circle(painter, radius--, highlight, dark_shadow);
    draw_shaded_circle(painter, radius--, light, shadow);
  }
  if (!text().isEmpty()) {
    QPainterPath circle;
    circle.addEllipse(QPointF(m_centre), radius, radius);
    painter.setClipPath(circle);
    painter.setPen(colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    painter.drawText(rect().translated(shift), Qt::AlignCenter, text());
    // The dashed focus circle below lies outside the text circle: with radius 7 and the focus, the
    // text is clipped to 4 and the dashes run at 5, over the inner ring.
    painter.setClipping(false);
  }
  if (hasFocus())
    draw_circle(painter, m_radius - 2, Qt::black, Qt::DashLine);
}
