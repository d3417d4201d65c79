#pragma once
// The canvas on a QPainter: screen widgets, images, printers and PDF files.

#include "platform/gui/canvas.h"

#include <QFont>

class QPainter;

namespace zov::gui {

class PainterCanvas final : public Canvas {
public:
  /// Draws on painter, which must be active; its device gives the resolution.
  explicit PainterCanvas(QPainter& painter);

  int dpi_x() const override;
  int dpi_y() const override;
  void set_pen(const Pen& pen) override;
  void set_brush(ColorRef color) override;
  void set_null_brush() override;
  void set_font(const LogFont& font) override;
  void set_text_color(ColorRef color) override;
  void set_bk_mode(BkMode mode) override;
  void set_bk_color(ColorRef color) override;
  void draw_line(Point from, Point to) override;
  void rectangle(const Rect& rect) override;
  void fill_rect(const Rect& rect, ColorRef color) override;
  int draw_text(std::string_view text, Rect& rect, unsigned flags) override;
  Size text_extent(std::string_view text) override;
  void draw_image(const QImage& image, const Rect& target, Point source) override;
  void stretch_image(const QImage& image, const Rect& target) override;
  void set_clip(const Rect& rect) override;
  void clear_clip() override;

  /// Qt alignment and text flags for dt:: flags.
  static int qt_text_flags(unsigned dt_flags);

private:
  QPainter& m_painter;
  QFont m_font;
  Pen m_pen;
  ColorRef m_text_color = 0;
};

} // namespace zov::gui
