/*
 * Paints one line of text over a horizontal blend of two colours. The constructor takes its
 * colours from the widget's palette, and callers may then overwrite the public fields, which
 * paintEvent reads afresh at each paint. Only SetCaption asks for a repaint, so code that changes
 * a field on a visible widget has to call update() itself. Without the smooth fill, paintEvent
 * gets its strips from gradient_bands.
 */
#include "editor/dialogs/c_caption_static.h"

#include "platform/gui/qt_convert.h"

#include <QLinearGradient>
#include <QPainter>

namespace pentrix {

using zov::gui::ColorRef;

// Each band ends where the next begins, and the last ends at left + width, so there are no gaps.
// With width 100, band 0 covers 0 to 0 (empty) and band 2 covers 0 to 1.
std::vector<GradientBand> gradient_bands(int left, int width, ColorRef first, ColorRef second) {
  auto channel = [](int from, int to, int i) { return from + i * (to - from) / 255; };
  std::vector<GradientBand> bands;
  bands.reserve(255);
  for (int i = 0; i < 255; ++i) {
    // The product is taken in long long so that a large width cannot overflow int.
    const int x0 = left + static_cast<int>(static_cast<long long>(i) * width / 255);
    const int x1 = left + static_cast<int>(static_cast<long long>(i + 1) * width / 255);
    const ColorRef colour = zov::gui::rgb(channel(zov::gui::red_of(first), zov::gui::red_of(second), i),
                                          channel(zov::gui::green_of(first), zov::gui::green_of(second), i),
                                          channel(zov::gui::blue_of(first), zov::gui::blue_of(second), i));
    bands.push_back({x0, x1, colour});
  }
  return bands;
}

CCaptionStatic::CCaptionStatic(QWidget* parent)
    : QWidget(parent), left_colour(zov::gui::to_colorref(palette().color(QPalette::Active, QPalette::Highlight))),
      right_colour(zov::gui::to_colorref(palette().color(QPalette::Button))),
      text_colour(zov::gui::to_colorref(palette().color(QPalette::Active, QPalette::HighlightedText))) {
  // Qt no longer clears the background first, so paintEvent must cover the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCaptionStatic::SetCaption(const QString& text) {
  m_text = text;
  setAccessibleName(text);
  update();
}

QSize CCaptionStatic::sizeHint() const { return {300, QFontMetrics(font()).height() + 8}; }

void CCaptionStatic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect area = rect();
  if (gradient_fill) {
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, zov::gui::to_qcolor(left_colour));
    gradient.setColorAt(1, zov::gui::to_qcolor(right_colour));
    p.fillRect(area, gradient);
  } else {
    for (const GradientBand& band : gradient_bands(area.left(), area.width(), left_colour, right_colour))
      if (band.right > band.left)
        p.fillRect(QRect(band.left, area.top(), band.right - band.left, area.height()), zov::gui::to_qcolor(band.colour));
  }
  p.setPen(zov::gui::to_qcolor(text_colour));
  p.setFont(font());
  const int flags = Qt::AlignVCenter | Qt::TextSingleLine |
                    (alignment == centred ? Qt::AlignHCenter : alignment == right ? Qt::AlignRight : Qt::AlignLeft);
  // Centred text uses the full width; the margin only insets text aligned to a side.
  const QRect text_area = alignment == centred ? area : area.adjusted(margin, 0, -margin, 0);
  p.drawText(text_area, flags, m_text);
}

} // namespace pentrix
