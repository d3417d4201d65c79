#pragma once
// c_shaded_round_button: a small round push button drawn by itself: two shaded rings lit
// from the top left (sunken while pressed), a focus circle, the text centred and clipped to
// the circle. Only the circle takes the mouse. Tooltip and hover cursor are the widget's own.

#include <QAbstractButton>
#include <QColor>

class QPainter;

class c_shaded_round_button final : public QAbstractButton {
  Q_OBJECT

public:
  explicit c_shaded_round_button(const QString& text, QWidget* parent = nullptr);

  QSize sizeHint() const override;

  // The weight (0..1) of the bright colour for a ring pixel at angle (radians, atan2 of its
  // offset from the centre; y grows downwards): 1 towards the top left, 0 the bottom right.
  static double light_weight(double angle);
  // The colour of a ring pixel: the blue components of bright and dark mixed by the weight.
  static QColor ring_colour(double angle, QColor bright, QColor dark);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool hitButton(const QPoint& position) const override;

private:
  // Draws the circle of radius around the centre pixel by pixel (midpoint method, eight
  // octants), each pixel shaded by its angle.
  void draw_shaded_circle(QPainter& painter, int radius, QColor bright, QColor dark) const;
  void draw_circle(QPainter& painter, int radius, QColor colour, Qt::PenStyle style = Qt::SolidLine) const;

  QPoint m_centre;
  int m_radius = 0;
};
