/*
 * Carries out the canvas's drawing calls on a QPainter owned by the caller. Brush, font,
 * background and clip go to the painter at once, while the line pen and the text colour are kept
 * here and set just before drawing. This is needed because QPainter has a single pen for both
 * lines and text. The font is kept as well, so that text can be measured with the same font it is
 * drawn in.
 */
#include "platform/gui/painter_canvas.h"

#include "platform/gui/qt_convert.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace zov::gui {

// A painter skips a pen equal to the one it holds; on a fresh printer page that one never
// reached the PDF engine, which then draws the page's first thin black lines as faint
// hairlines. Starting without a pen makes the first line's pen a change that goes through.
PainterCanvas::PainterCanvas(QPainter& painter) : m_painter(painter), m_font(painter.font()) {
  m_painter.setPen(Qt::NoPen);
}

// 96 stands in when the painter has no device.
int PainterCanvas::dpi_x() const { return m_painter.device() ? m_painter.device()->logicalDpiX() : 96; }
int PainterCanvas::dpi_y() const { return m_painter.device() ? m_painter.device()->logicalDpiY() : 96; }

void PainterCanvas::set_pen(const Pen& pen) { m_pen = pen; }

void PainterCanvas::set_brush(ColorRef color) { m_painter.setBrush(to_qcolor(color)); }
void PainterCanvas::set_null_brush() { m_painter.setBrush(Qt::NoBrush); }

void PainterCanvas::set_font(const LogFont& font) {
  m_font = to_qfont(font);
  m_painter.setFont(m_font);
}

void PainterCanvas::set_text_color(ColorRef color) { m_text_color = color; }

void PainterCanvas::set_bk_mode(BkMode mode) {
  m_painter.setBackgroundMode(mode == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

void PainterCanvas::set_bk_color(ColorRef color) { m_painter.setBackground(to_qcolor(color)); }

namespace {

Qt::PenStyle qt_pen_style(PenStyle style) {
  switch (style) {
  case PenStyle::Dash: return Qt::DashLine;
  case PenStyle::Dot: return Qt::DotLine;
  case PenStyle::DashDot: return Qt::DashDotLine;
  case PenStyle::Null: return Qt::NoPen;
  default: return Qt::SolidLine;
  }
}

QPen qt_pen(const Pen& pen) {
  QPen q(to_qcolor(pen.color));
  // Qt draws a pen of width 0 one pixel wide whatever the painter's scale.
  q.setWidth(pen.width);
  q.setStyle(qt_pen_style(pen.style));
  return q;
}

} // namespace

void PainterCanvas::draw_line(Point from, Point to) {
  m_painter.setPen(qt_pen(m_pen));
  m_painter.drawLine(from.x, from.y, to.x, to.y);
}

void PainterCanvas::rectangle(const Rect& rect) {
  m_painter.setPen(qt_pen(m_pen));
  // With a one-pixel pen drawRect covers one pixel more than the size it is given. For left 0 and
  // right 10 it gets width 9 and paints columns 0 to 9, so right and bottom stay outside. The
  // inside is filled with the current brush.
  m_painter.drawRect(rect.left, rect.top, rect.width() - 1, rect.height() - 1);
}

void PainterCanvas::fill_rect(const Rect& rect, ColorRef color) { m_painter.fillRect(to_qrect(rect), to_qcolor(color)); }

int PainterCanvas::qt_text_flags(unsigned f) {
  int flags = 0;
  // Center wins over Right, and VCenter over Bottom, when both are set; with neither, text goes
  // left and top.
  flags |= (f & dt::Center) ? Qt::AlignHCenter : (f & dt::Right) ? Qt::AlignRight : Qt::AlignLeft;
  flags |= (f & dt::VCenter) ? Qt::AlignVCenter : (f & dt::Bottom) ? Qt::AlignBottom : Qt::AlignTop;
  flags |= (f & dt::WordBreak) ? Qt::TextWordWrap : 0;
  flags |= (f & dt::SingleLine) ? Qt::TextSingleLine : 0;
  flags |= (f & dt::ExpandTabs) ? Qt::TextExpandTabs : 0;
  flags |= (f & dt::NoClip) ? Qt::TextDontClip : 0;
  // The one inverted flag: unless NoPrefix is set, an ampersand marks the next letter as a
  // mnemonic.
  flags |= (f & dt::NoPrefix) ? 0 : Qt::TextShowMnemonic;
  return flags;
}

int PainterCanvas::draw_text(std::string_view text, Rect& rect, unsigned flags) {
  // Measuring for the painter's device gives sizes in its resolution, which on a printer differs
  // from the screen's.
  const QFontMetrics metrics(m_font, m_painter.device());
  QString q = to_qstring(text);
  // Shortening happens before measuring, so CalcRect sees the shortened text too. Wrapped text is
  // not shortened.
  if ((flags & dt::EndEllipsis) && !(flags & dt::WordBreak))
    q = metrics.elidedText(q, Qt::ElideRight, rect.width());
  const int qt_flags = qt_text_flags(flags);
  if (flags & dt::CalcRect) {
    // CalcRect draws nothing; it keeps left and top and moves right and bottom to fit the text.
    // Only wrapped text is held to the given width, other text gets a practically unlimited one.
    const int wrap_width = (flags & dt::WordBreak) ? rect.width() : 1 << 20;
    const QRect bound = metrics.boundingRect(QRect(rect.left, rect.top, wrap_width, 1 << 20), qt_flags, q);
    rect.right = rect.left + bound.width();
    rect.bottom = rect.top + bound.height();
    return bound.height();
  }
  m_painter.setPen(to_qcolor(m_text_color));
  QRect bound;
  m_painter.drawText(to_qrect(rect), qt_flags, q, &bound);
  return bound.height();
}

Size PainterCanvas::text_extent(std::string_view text) {
  const QFontMetrics metrics(m_font, m_painter.device());
  // The height is that of the font's line, so even empty text has one.
  return {metrics.horizontalAdvance(to_qstring(text)), metrics.height()};
}

void PainterCanvas::draw_image(const QImage& image, const Rect& target, Point source) {
  // The part drawn ends at the image's edge and is not scaled: a target 100 wide with an image 80
  // wide and source.x 30 gets 50 columns. A source point past the edge draws nothing.
  const int w = std::min(target.width(), image.width() - source.x);
  const int h = std::min(target.height(), image.height() - source.y);
  if (w > 0 && h > 0)
    m_painter.drawImage(QPoint(target.left, target.top), image, QRect(source.x, source.y, w, h));
}

void PainterCanvas::stretch_image(const QImage& image, const Rect& target) { m_painter.drawImage(to_qrect(target), image); }

void PainterCanvas::set_clip(const Rect& rect) { m_painter.setClipRect(to_qrect(rect)); }
void PainterCanvas::clear_clip() { m_painter.setClipping(false); }

} // namespace zov::gui
