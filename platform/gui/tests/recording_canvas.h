#pragma once
// A canvas for tests: records every drawing operation with the state it used, and measures
// text with fixed metrics (char_width per character, line_height per line) so that
// results do not depend on the fonts installed.

#include "platform/gui/canvas.h"

#include <optional>
#include <string>
#include <vector>

namespace zov::gui {

class RecordingCanvas final : public Canvas {
public:
  enum class Kind { Line, Rectangle, Fill, Text, Image, StretchImage };

  struct Op {
    Kind kind = Kind::Fill;
    Rect rect;            // target (line: left/top = from, right/bottom = to)
    std::string text;     // Text
    ColorRef color = 0;   // Fill colour, Text colour, Line/Rectangle pen colour
    unsigned flags = 0;   // Text flags
    LogFont font;         // Text font
    std::optional<Rect> clip;
    Point source;         // Image source origin
    Size image_size;      // Image size
  };

  explicit RecordingCanvas(int char_width = 6, int line_height = 13, int dpi = 96)
      : m_char_width(char_width), m_line_height(line_height), m_dpi(dpi) {}

  const std::vector<Op>& ops() const { return m_ops; }
  void clear() { m_ops.clear(); }
  /// The text operations, in order.
  std::vector<Op> texts() const;
  /// One line per operation, for failure messages.
  std::string describe() const;

  int dpi_x() const override { return m_dpi; }
  int dpi_y() const override { return m_dpi; }
  void set_pen(const Pen& pen) override { m_pen = pen; }
  void set_brush(ColorRef color) override { m_brush = color; }
  void set_null_brush() override { m_brush.reset(); }
  void set_font(const LogFont& font) override { m_font = font; }
  void set_text_color(ColorRef color) override { m_text_color = color; }
  void set_bk_mode(BkMode mode) override { m_bk_mode = mode; }
  void set_bk_color(ColorRef color) override { m_bk_color = color; }
  void draw_line(Point from, Point to) override;
  void rectangle(const Rect& rect) override;
  void fill_rect(const Rect& rect, ColorRef color) override;
  int draw_text(std::string_view text, Rect& rect, unsigned flags) override;
  Size text_extent(std::string_view text) override;
  void draw_image(const QImage& image, const Rect& target, Point source) override;
  void stretch_image(const QImage& image, const Rect& target) override;
  void set_clip(const Rect& rect) override { m_clip = rect; }
  void clear_clip() override { m_clip.reset(); }

  BkMode bk_mode() const { return m_bk_mode; }
  ColorRef text_color() const { return m_text_color; }
  const LogFont& font() const { return m_font; }

private:
  Op make(Kind kind, const Rect& rect) const;

  int m_char_width;
  int m_line_height;
  int m_dpi;
  std::vector<Op> m_ops;
  Pen m_pen;
  std::optional<ColorRef> m_brush;
  LogFont m_font;
  ColorRef m_text_color = 0;
  ColorRef m_bk_color = 0xFFFFFF;
  BkMode m_bk_mode = BkMode::Opaque;
  std::optional<Rect> m_clip;
};

} // namespace zov::gui
