#pragma once
// CCaptionStatic: a static text on a horizontal colour gradient, as the version information
// dialog's caption. The gradient is drawn smoothly (the system's gradient fill) when it is
// available, else in 255 vertical bands.

#include "platform/gui/gdi_types.h"

#include <QWidget>

#include <vector>

namespace pentrix {

struct GradientBand {
  int left;  // first column
  int right; // first column after the band
  zov::gui::ColorRef colour;
};

// The 255 bands of a gradient from first to second across width columns from left.
std::vector<GradientBand> gradient_bands(int left, int width, zov::gui::ColorRef first, zov::gui::ColorRef second);

class CCaptionStatic : public QWidget {
  Q_OBJECT

public:
  enum Alignment { left = 0, centred = 1, right = 2 };

  explicit CCaptionStatic(QWidget* parent = nullptr);

  void SetCaption(const QString& text);
  QString caption() const { return m_text; }

  int margin = 10;
  zov::gui::ColorRef left_colour;
  zov::gui::ColorRef right_colour;
  zov::gui::ColorRef text_colour;
  int alignment = left;
  // Whether the smooth gradient fill is there; without it the bands are drawn.
  bool gradient_fill = true;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_text;
};

} // namespace pentrix
