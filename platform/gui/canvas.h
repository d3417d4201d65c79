#pragma once
// The drawing surface of views, controls and printouts: lines, rectangles, fills, text in a
// rectangle with layout flags, text measurement, fonts and pens. The screen and the printer
// draw through PainterCanvas; tests draw through RecordingCanvas.

#include "platform/gui/gdi_types.h"

#include <string_view>

class QImage;

namespace zov::gui {

class Canvas {
public:
  virtual ~Canvas() = default;

  /// Logical resolution of the target in dots per inch (x and y).
  virtual int dpi_x() const = 0;
  virtual int dpi_y() const = 0;

  /// Pen for lines and rectangle outlines.
  virtual void set_pen(const Pen& pen) = 0;
  /// Solid brush for rectangle interiors; set_null_brush draws outlines only.
  virtual void set_brush(ColorRef color) = 0;
  virtual void set_null_brush() = 0;
  /// Font of draw_text and text_extent.
  virtual void set_font(const LogFont& font) = 0;
  virtual void set_text_color(ColorRef color) = 0;
  /// Background of text: transparent, or opaque in the background colour.
  virtual void set_bk_mode(BkMode mode) = 0;
  virtual void set_bk_color(ColorRef color) = 0;

  /// A line from `from` to `to` with the pen; the end point itself is not drawn.
  virtual void draw_line(Point from, Point to) = 0;
  /// Outline with the pen, interior with the brush.
  virtual void rectangle(const Rect& rect) = 0;
  /// Fills rect with colour; pen and brush are not used.
  virtual void fill_rect(const Rect& rect, ColorRef color) = 0;
  /// Draws text inside rect with dt:: flags and answers the text height. With dt::CalcRect
  /// nothing is drawn and rect is widened or heightened to the text's extent.
  virtual int draw_text(std::string_view text, Rect& rect, unsigned flags) = 0;
  /// Width and height of one line of text in the current font.
  virtual Size text_extent(std::string_view text) = 0;
  /// Copies the part of image that starts at source to target (cut to the image's size).
  virtual void draw_image(const QImage& image, const Rect& target, Point source) = 0;
  /// Scales the whole image into target.
  virtual void stretch_image(const QImage& image, const Rect& target) = 0;
  /// Limits drawing to rect until clear_clip.
  virtual void set_clip(const Rect& rect) = 0;
  virtual void clear_clip() = 0;

  // Line drawing with a current position.
  void move_to(Point p) { m_position = p; }
  void line_to(Point p);
  Point position() const { return m_position; }

  /// A 3-D frame: top and left in top_left, bottom and right in bottom_right.
  void draw_3d_rect(const Rect& rect, ColorRef top_left, ColorRef bottom_right);

private:
  Point m_position;
};

} // namespace zov::gui
